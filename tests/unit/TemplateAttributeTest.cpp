/*
 * Checks how an item's attributes become the property strings of a listing, using category files
 * written to a temporary folder. The mapping tests pass one name and value at a time, the scan
 * tests look for the template's names in a text, and the last fixture runs the whole path from
 * attribute block or page to strings and sale combinations. The fixtures share m_strings, to which
 * mapping and scanning append, and m_caches, which keeps the template and brand data read last, so
 * the order of calls within a test matters. Separate tests cover file names, the value id cipher
 * and the cutting of attribute blocks.
 */
#include "TemplateFolder.h"

#include "extract/CItemPageParser.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Category 100 lists its brands, 200 has free brands, 300 has no brand file, 22 lists one brand
// and drops the others, 999 has no files at all.
const char* const ListedBrandCategory = R"(category 100
typed 型号 20879
typed 年份季节 122216608
listed 材质 20021
value 3323086 棉
value 28341 涤纶
property 555
value 777 羊毛
listed 颜色分类 1627207
value 28320 白色
value 28341 黑色
brand 123 X
brand 456 Y牌
)";

// Both words are needed: 品牌 is also the plain brand name, while 厂家 is found only as part of a
// longer name such as 厂家名称.
const char* const FreeBrandCategory = R"(category 200
listed 材质 20021
value 3323086 棉
brand-keyword 品牌
brand-keyword 厂家
)";

// 型号 and 系列 are both typed here, so a typed brand can be followed by a model and a series.
const char* const TypedBrandCategory = R"(category 300
typed 型号 20879
typed 系列 20880
listed 材质 20021
value 3323086 棉
)";

// The brand line is the same as in category 100, so an unlisted brand is dropped because of the id
// 22, not because of the file's content.
const char* const DroppedBrandCategory = R"(category 22
listed 材质 20021
value 3323086 棉
brand 123 X
)";

class AttributeMappingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* description :
             {ListedBrandCategory, FreeBrandCategory, TypedBrandCategory, DroppedBrandCategory})
            m_folder.Add(description);
        m_caches = m_folder.MakeCaches();
    }

    // Appends to m_strings and leaves m_caches filled for the next call. The result tells whether
    // the category has a template, not whether anything matched: an unknown name still gives 1.
    int Map(const std::string& category, const std::string& name, const std::string& value)
    {
        return CItemPageParser::MapAttribute(category, m_strings, G(name), G(value), m_caches);
    }

    // PropertyIds is a row of "property:value;" pairs, and a typed value has 2147483647 as its
    // value id. In the input strings a new id or text is led by a comma, while a name and its text
    // are joined on as ";name;text".
    void ExpectStrings(const std::string& propertyIds, const std::string& inputIds,
                       const std::string& inputValues, const std::string& what = {}) const
    {
        EXPECT_EQ(m_strings.PropertyIds, G(propertyIds)) << what;
        EXPECT_EQ(m_strings.InputPropertyIds, G(inputIds)) << what;
        EXPECT_EQ(m_strings.InputPropertyValues, G(inputValues)) << what;
    }

    TemplateFolder m_folder;
    TemplateCaches m_caches;
    AttributeStrings m_strings;
};

// One attribute and the three strings expected when it is mapped alone, with nothing typed or
// cached before it.
struct MappingCase
{
    const char* What;
    const char* Category;
    const char* Name;
    const char* Value;
    const char* PropertyIds;
    const char* InputIds;
    const char* InputValues;
};

TEST_F(AttributeMappingTest, OneAttributeMapsByItsRule)
{
    // A free brand named 品牌 is written twice, once as the brand (",Acme") and once as a name
    // holding a keyword (";品牌;Acme"), hence two equal pairs but one 20000 among the input ids. 羊毛
    // stands under "property 555" inside 材质, so its pair takes 555 and not 20021. Value id 28341
    // is 涤纶 under 材质 and 黑色 under 颜色分类, so the search has to stay within the entry of the name.
    const MappingCase cases[] = {
        {"listed brand", "100", "品牌", "X", "20000:123;", "", ""},
        {"listed brand, spaces removed first", "100", "品牌", " Y 牌", "20000:456;", "", ""},
        {"unlisted brand is typed", "100", "品牌", "Z", "20000:2147483647;", ",20000", ",Z"},
        {"unlisted brand of category 22 is dropped", "22", "品牌", "Z", "", "", ""},
        {"free brand is typed", "200", "品牌", "Acme", "20000:2147483647;20000:2147483647;",
         ",20000", ",Acme;品牌;Acme"},
        {"a name holding a free-brand keyword is a typed brand", "200", "厂家名称", "Acme",
         "20000:2147483647;", ",20000", ";厂家名称;Acme"},
        {"names with 适用 are not brands", "100", "适用品牌", "X", "", "", ""},
        {"item number, spaces removed", "100", "货号", "AB 12", "", ",13021751", ",AB12"},
        {"empty item number goes on to the template", "100", "货号", "", "", "", ""},
        {"typed property", "100", "型号", "M9", "20879:2147483647;", ",20879", ",M9"},
        {"listed value", "100", "材质", "棉", "20021:3323086;", "", ""},
        {"listed value after a property run", "100", "材质", "羊毛", "555:777;", "", ""},
        {"value of another entry does not match", "100", "材质", "黑色", "", "", ""},
        {"value id shared with another entry", "100", "颜色分类", "黑色", "1627207:28341;", "", ""},
        {"unknown value", "100", "材质", "麻", "", "", ""},
        {"unknown name", "100", "产地", "中国", "", "", ""},
    };
    for (const MappingCase& c : cases) {
        // Both are renewed for each case, as a typed brand left in the caches or an id left in the
        // strings would change what the next case gives.
        m_caches = m_folder.MakeCaches();
        m_strings = {};
        EXPECT_EQ(Map(c.Category, c.Name, c.Value), 1) << c.What;
        ExpectStrings(c.PropertyIds, c.InputIds, c.InputValues, c.What);
    }
}

TEST_F(AttributeMappingTest, RepeatedAttributesAddPairsOnceAndTypedTextsAsNameValuePairs)
{
    // A listed pair already present is not added again. A typed property adds its pair each time,
    // but its id once: the first text goes in as ",2023" and the second as ";年份季节;夏季".
    Map("100", "材质", "棉");
    Map("100", "材质", "棉");
    Map("100", "年份季节", "2023");
    Map("100", "年份季节", "夏季");
    ExpectStrings("20021:3323086;122216608:2147483647;122216608:2147483647;", ",122216608",
                  ",2023;年份季节;夏季");
}

TEST_F(AttributeMappingTest, ExactPairTestDoesNotConfuseLongerIds)
{
    // The text "20021:3323086;" is contained in this longer pair, so a plain substring search
    // would wrongly take 材质 as already mapped.
    m_strings.PropertyIds = "120021:3323086;";
    Map("100", "材质", "棉");
    EXPECT_EQ(m_strings.PropertyIds, "120021:3323086;20021:3323086;");
}

TEST_F(AttributeMappingTest, TypedBrandTravelsWithModelAndSeries)
{
    // The typed brand is kept in CustomBrand, and the model and series are then written behind it
    // as ",Nike;型号;M9" and ",Nike;系列;Air". They add neither a pair nor an input id of their own.
    // BrandCacheId stays empty because 300 has no brand file to read.
    Map("300", "品牌", "Nike");
    Map("300", "型号", "M 9");
    Map("300", "系列", "Air");
    ExpectStrings("20000:2147483647;", ",20000", ",Nike,Nike;型号;M9,Nike;系列;Air");
    EXPECT_EQ(m_caches.CustomBrand, "Nike");
    EXPECT_EQ(m_caches.BrandCacheId, "");
}

TEST_F(AttributeMappingTest, CustomBrandLastsUntilABrandFileIsRead)
{
    Map("300", "品牌", "Nike");
    Map("100", "材质", "棉"); // another category's template: the typed brand stays
    EXPECT_EQ(m_caches.CustomBrand, "Nike");
    // Looking up a brand in 100 reads its brand file, which replaces the typed brand. Nike would
    // otherwise be put before models of later items.
    Map("100", "品牌", "X");
    EXPECT_EQ(m_caches.CustomBrand, "");
    EXPECT_EQ(m_caches.BrandCacheId, "100");
}

TEST_F(AttributeMappingTest, MissingTemplateStopsAfterTheBrand)
{
    // The brand is handled before the template is looked for, so Nike is written although the call
    // returns 0. The model needs the template and adds nothing.
    EXPECT_EQ(Map("999", "品牌", "Nike"), 0);
    EXPECT_EQ(Map("999", "型号", "M9"), 0);
    ExpectStrings("20000:2147483647;", ",20000", ",Nike");
}

TEST_F(AttributeMappingTest, KeywordsComeFromTheCurrentCategorysBrandFile)
{
    // Fills the brand cache with another category first. If it were not reloaded for 200, the
    // keyword 厂家 would be missing and 厂家名称 would map to nothing.
    Map("100", "品牌", "X"); // loads the listed brands of 100
    m_strings.PropertyIds.clear();
    Map("200", "厂家名称", "Acme");
    ExpectStrings("20000:2147483647;", ",20000", ";厂家名称;Acme");
    EXPECT_EQ(m_caches.BrandCacheId, "200");
}

TEST_F(AttributeMappingTest, FilesAreReadOncePerCategory)
{
    Map("100", "材质", "棉");
    // Replaces the cached text with one whose value id differs from the file's. Reading the file
    // again would find the pair already present and add nothing, so the second pair, 20021:69,
    // shows that the cache was used.
    m_caches.TemplateText = G(R"("材质,20021#*999*#棉,")");
    Map("100", "材质", "棉"); // the cached text decides, not the file
    EXPECT_EQ(m_strings.PropertyIds, "20021:3323086;20021:69;");
}

TEST_F(AttributeMappingTest, CategoryHasATemplateOnlyWithItsFile)
{
    EXPECT_EQ(CItemPageParser::HasTemplateFile(m_folder.Folder(), "100"), 1);
    EXPECT_EQ(CItemPageParser::HasTemplateFile(m_folder.Folder(), "999"), 0);
}

TEST(CategoryFileTest, CategoryIdFromThePageNamesOneFileInTheFolder)
{
    // Slashes and backslashes are taken out and dots stay, which leaves a single file name:
    // "../../etc/x" becomes "....etcx".
    EXPECT_EQ(TemplateFiles::TemplatePath("moban/", "../../etc/x"), "moban/....etcx.txt");
    EXPECT_EQ(TemplateFiles::BrandPath("moban/", "12\\3"), "moban/123pin.txt");
}

TEST(DescrambleTest, RowsAndPositionsTakeTheirOffsets)
{
    // The first digit selects the row and is not part of the id; each further digit has the offset
    // of its position taken off. The row 0 case that gives only zeros therefore spells out the
    // offsets, 3, 0, 7 and so on, and "041" gives 4-3 and 1-0, that is "11".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"0", ""},
        {"041", "11"},
        {"841", "11"},                   // selectors other than 1..7 are row 0
        {"030741852965", "00000000000"}, // row 0, then the further offset 5
        {"16", "0"},                     // row 1 starts where row 0 position 9 is
        {"74", "0"},
    };
    for (const auto& [stored, expected] : cases) {
        // Starts non-empty so that the first two cases show the old content being cleared.
        std::string valueId = "previous";
        CItemPageParser::DescrambleValueId(stored, valueId);
        EXPECT_EQ(valueId, expected) << stored;
    }
    for (int row = 0; row < ValueIdCipher::RowCount; ++row) {
        std::string valueId;
        CItemPageParser::DescrambleValueId(CItemPageParser::ScrambleValueId("2147483647123", row),
                                           valueId);
        EXPECT_EQ(valueId, "2147483647123") << row;
    }
}

class TemplateScanTest : public AttributeMappingTest
{
};

TEST_F(TemplateScanTest, PlainBlockIsScannedByTheTemplate)
{
    // The pairs come out in the template's order, not the block's: 年份季节 stands after 材质 here but
    // is written before it. 型号 is taken twice, hence its two pairs and ",M9;型号;M9". 颜色 is not the
    // template's name 颜色分类 and gives nothing. The closing "end x" line keeps 2023 off the last
    // line, where it would not be taken.
    const std::string block =
        G("货号 K1\r品牌 X\r型号 M9\r材质 棉\r颜色 黑色\r年份季节 2023\rend x\r");
    CItemPageParser::ScanBlockByTemplate("100", m_strings, block, m_caches);
    ExpectStrings("20000:123;20879:2147483647;20879:2147483647;122216608:2147483647;"
                  "20021:3323086;",
                  ",13021751,20879,122216608", ",K1,M9;型号;M9,2023");
}

TEST_F(TemplateScanTest, BlockValuesNeedASpaceAndALineEndAfterThem)
{
    struct Case
    {
        const char* What;
        const char* Block;
        const char* InputValues;
    } const cases[] = {
        {"item number after a colon and space", "货号: HH1\rx y\r", ",HH1"},
        {"item number on the last line has no value", "货号 HH1\r", ""},
        {"typed value on the last line is not taken", "型号 M9\r", ""},
        {"brand without a line end skips model and series", "品牌 Nike 型号 M9", ""},
    };
    for (const auto& c : cases) {
        // The ids must go as well as the texts, since a text for an id already present is written
        // in the ";name;text" form.
        m_strings.InputPropertyIds.clear();
        m_strings.InputPropertyValues.clear();
        CItemPageParser::ScanBlockByTemplate("300", m_strings, G(c.Block), m_caches);
        EXPECT_EQ(m_strings.InputPropertyValues, G(c.InputValues)) << c.What;
    }
}

TEST_F(TemplateScanTest, PageValuesCountOnlyWithin200BytesAfterTheName)
{
    // The name takes 4 bytes, so a gap of 195 puts the value at 199, the last offset accepted, and
    // 196 puts it at 200.
    const std::pair<int, const char*> cases[] = {
        {195, "20021:3323086;"}, // the value starts 199 bytes after the name's first byte
        {196, ""},
    };
    for (const auto& [gap, expected] : cases) {
        m_strings.PropertyIds.clear();
        const std::string page = G("<p>材质") + std::string(gap, ' ') + G("棉</p>");
        CItemPageParser::ScanPageByTemplate("100", m_strings, page, m_caches);
        EXPECT_EQ(m_strings.PropertyIds, expected) << gap;
    }
    m_strings.PropertyIds.clear();
    CItemPageParser::ScanPageByTemplate("100", m_strings, G("材质 棉 颜色分类 白色"), m_caches);
    EXPECT_EQ(m_strings.PropertyIds, "1627207:28320;"); // a name at position 0 is not seen
}

class PropertyStringsTest : public AttributeMappingTest
{
protected:
    // Runs the whole path for category 100 and replaces m_strings with the result, so unlike Map
    // it does not add to earlier calls.
    void Build(const std::string& block)
    {
        ItemRecord record;
        record.AttributeBlock = G(block);
        record.PageText = G(m_page);
        record.Price = "25.00";
        PropertyState state;
        state.Caches = m_caches;
        const PropertyStrings strings =
            CItemPageParser::BuildPropertyStrings("100", record, m_settings, state);
        m_strings = strings.Attributes;
        m_skuString = strings.SkuString;
        m_skuTotal = strings.SkuTotal;
    }

    // By default the page has no attribute names, so what a test finds comes from its block.
    std::string m_page = "<html>";
    PublishSettings m_settings;
    std::string m_skuString;
    std::string m_skuTotal;
};

TEST_F(PropertyStringsTest, ListItemsGiveNameAndValuesSplitAtSpaces)
{
    // Pairs follow the order of the list items, unlike the template scan. Both the plain and the
    // full-width colon end a name, and "白色 黑色" gives two pairs.
    Build(R"(<ul><li title="&nbsp;棉">材质:&nbsp;棉</li>)"
          R"(<li title="&nbsp;白色 黑色">颜色分类：&nbsp;白色 黑色</li>)"
          R"(<li title="&nbsp;M9">型号:&nbsp;M9</li></ul>)");
    ExpectStrings("20021:3323086;1627207:28320;1627207:28341;20879:2147483647;", ",20879", ",M9");
}

TEST_F(PropertyStringsTest, ListItemSpellingsAreTriedInOrder)
{
    // "<li title=" is searched first: a plain "<li>" before it is passed over for good.
    Build(R"(<ul><li>材质: 涤纶</li><li title="棉">材质:&nbsp;棉</li></ul>)");
    EXPECT_EQ(m_strings.PropertyIds, "20021:3323086;");
}

TEST_F(PropertyStringsTest, BlocksWithoutListItems)
{
    Build(R"({"name":"材质","value":"棉"},{"name":"型号","value":"M9"})");
    ExpectStrings("20021:3323086;20879:2147483647;", ",20879", ",M9", "name records");
    m_strings = {};
    Build("材质 棉\r");
    ExpectStrings("20021:3323086;", "", "", "plain text");
    m_strings.PropertyIds.clear();
    m_page = "<html><p>材质: 棉</p>";
    Build("");
    ExpectStrings("20021:3323086;", "", "", "no block: the page");
}

TEST_F(PropertyStringsTest, SalePropertiesAreReadAndCombined)
{
    // The pair of the sale property joins PropertyIds and also forms the one combination. Its row
    // starts with the record's price, 25.00, written with six decimals, and the total equals that
    // single row's 200.
    m_page = R"(<html><dl class="tm-sale-prop"><li data-value="1:2"><span>红</span></li></dl>)";
    Build("");
    EXPECT_EQ(m_strings.PropertyIds, "1:2;");
    EXPECT_EQ(m_skuString, "25.000000:200::1:2;");
    EXPECT_EQ(m_skuTotal, "200");
}

struct BlockCutCase
{
    const char* What;
    const char* Page;
    const char* Expected;
};

TEST(AttributeBlockCutTest, MarketplacePageBlockRunsToTheDescriptionPlaceholder)
{
    // "ItemAttributes" is exactly 14 bytes, so the cut starts right after it. "attributes-list"
    // has 15, which leaves its last "t". 产品参数 and its colon take 10 bytes, so "abcd" is lost too.
    const BlockCutCase cases[] = {
        {"attribute list", "x<div id=\"ItemAttributes\"><ul>A</ul>描述加载中", "\"><ul>A</ul>"},
        {"second marker, skipped by the same 14 bytes",
         "x<ul class=\"attributes-list\"><li>B</li>描述加载中", "t\"><li>B</li>"},
        {"product parameters skip 14 bytes", "x产品参数：abcdefghij描述加载中", "efghij"},
        {"no placeholder", "x<div id=\"ItemAttributes\">A", ""},
        {"no marker", "x<p>描述加载中", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CItemPageParser::CutMarketAttributeBlock(G(c.Page)), G(c.Expected)) << c.What;
}

TEST(AttributeBlockCutTest, MallBlockIsTheParameterGroupElseThePlainText)
{
    // Unlike the marketplace cut, the marker stays in the block. The page's group wins even when
    // the plain text has parameters; without it, the text is cut from 产品参数 to the placeholder, or
    // to its end if there is none.
    EXPECT_EQ(CItemPageParser::CutMallAttributeBlock(G("x<div class=\"newProGroup\">A</div>"
                                                       "progressiveSupport 产品参数"),
                                                     G("产品参数 B")),
              G("newProGroup\">A</div>"));
    EXPECT_EQ(
        CItemPageParser::CutMallAttributeBlock("x", G("首页 产品参数 品牌: X\r描述加载中 尾")),
        G("产品参数 品牌: X\r"));
    EXPECT_EQ(CItemPageParser::CutMallAttributeBlock("x", G("产品参数 品牌: X\r")),
              G("产品参数 品牌: X\r"));
    EXPECT_EQ(CItemPageParser::CutMallAttributeBlock("x", G("首页")), "");
    EXPECT_TRUE(AttributeBlockCutter::IsMallAddress("https://detail.tmall.com/item.htm?id=1"));
    EXPECT_FALSE(AttributeBlockCutter::IsMallAddress("https://item.taobao.com/item.htm?id=1"));
}

} // namespace
