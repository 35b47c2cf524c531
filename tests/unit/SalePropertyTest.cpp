/*
 * Checks how sale properties such as colour and size are read from an item page and multiplied out
 * into stock-keeping records. ExtractSaleProperties fills the id string, the alias string and the
 * value tables; AppendSkuRecords then builds one record for each combination found in the tables.
 * BuildPropertyStrings runs both steps with the price from the record and the quantity from the
 * settings. Small helpers build the page markup, so each case shows just what differs. The state
 * passed in outlives one item, so its tables have to be emptied before they are filled.
 */
#include "extract/CItemPageParser.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"
#include "extract/SaleValueTables.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reproduces the markup the parser looks for: the id in data-value, and the shown name in the span
// that follows it.
std::string Value(const std::string& id, const std::string& name)
{
    return "<li data-value=\"" + id + "\"><a href=\"#\"><span>" + name + "</span></a></li>";
}

// The marker becomes the class of the list, which is how the parser recognises a sale property;
// the closing "</dl>" is what bounds the group.
std::string Group(const std::string& marker, const std::vector<std::string>& values)
{
    std::string group = "<dl class=\"" + marker + "\"><dt>g</dt><dd><ul>";
    for (const std::string& value : values)
        group += value;
    return group + "</ul></dd></dl>\n";
}

// Colour 2 values (one of them in the block after a placeholder), size 3 values.
const std::string TwoGroupsWithPlaceholder =
    "<html>" +
    Group("tb-prop tm-sale-prop",
          {Value("1627207:28320", "White"), Value("-1:-1", "none"), Value("1627207:9", "lost")}) +
    Group("tb-prop tb-clear", {Value("1627207:28341", "Black")}) +
    Group("tb-prop tm-sale-prop",
          {Value("20509:28314", "S"), Value("20509:28315", "M"), Value("20509:28316", "L")});

// Gathers the three outputs and the returned number of values, so that a test can check them side
// by side.
struct ReadResult
{
    std::string PropertyIds;
    std::string Aliases;
    SaleValueTables Tables;
    int Found = 0;
};

ReadResult Read(const std::string& page)
{
    ReadResult result;
    result.Found = CItemPageParser::ExtractSaleProperties(page, result.PropertyIds, result.Aliases,
                                                          result.Tables);
    return result;
}

// The value "-1:-1" ends the reading of its block, so "lost" is skipped, and the group goes on in
// the next block. Black therefore joins White in table 0, and the sizes land in table 1 instead of
// 2.
TEST(SalePropertyReadTest, PlaceholderMovesTheFirstGroupToTheNextBlock)
{
    const ReadResult result = Read(TwoGroupsWithPlaceholder);
    EXPECT_EQ(result.PropertyIds,
              "1627207:28320;1627207:28341;20509:28314;20509:28315;20509:28316;");
    EXPECT_EQ(result.Aliases, "1627207:28320:White;1627207:28341:Black;20509:28314:S;"
                              "20509:28315:M;20509:28316:L;");
    EXPECT_EQ(result.Tables.Counts[0], 2);
    EXPECT_EQ(result.Tables.Values[0][1], "1627207:28341");
    EXPECT_EQ(result.Tables.Counts[1], 3);
    EXPECT_EQ(result.Tables.Counts[2], 0);
}

// Holds a page and the id string it must give; the description is printed when the comparison
// fails.
struct ReadCase
{
    const char* What;
    std::string Page;
    const char* PropertyIds;
};

TEST(SalePropertyReadTest, GroupsAreFoundAndBoundedByTheirMarkers)
{
    // An id needs a colon that is not its first character. A group needs its end, and a value
    // needs its name before that end. In the quote case the value is written as data-value="":1",
    // so the first group finds the closing quote at once and gets an empty id, while the second
    // starts one byte later and reads ":1 with the quote in front. At most four groups are read.
    const ReadCase cases[] = {
        {"values without a colon after position 0 are ignored",
         Group("tm-sale-prop", {Value("123", "a"), Value(":5", "b"), Value("1:5", "c")}), "1:5;"},
        {"no sale property marker", "<dl><li data-value=\"1:2\"><span>a</span></li></dl>", ""},
        {"freight label with a value before the list end",
         CodePage::Utf8ToGbk("运费<dl><li data-value=\"1:2\"><span>a</span></li></dl>"), "1:2;"},
        {"freight label with the value after the list end",
         CodePage::Utf8ToGbk("运费</dl><li data-value=\"1:2\"><span>a</span></li></dl>"), ""},
        {"name outside the group ends it",
         "<dl class=\"tm-sale-prop\"><li data-value=\"1:2\"></li></dl><span>a</span>", ""},
        {"upper-case tags", "<DL class=\"tm-sale-prop\"><LI data-value=\"1:2\"><SPAN>a</SPAN></DL>",
         "1:2;"},
        {"group without its end reads nothing",
         "<dl class=\"tm-sale-prop\"><li data-value=\"1:2\"><span>a</span>", ""},
        {"placeholder without a next block stops everything",
         Group("tm-sale-prop", {Value("1:2", "a"), Value("-1:-1", "x")}) + "</dl>" +
             Value("3:4", "b") + "</dl>",
         "1:2;"},
        {"later groups look for the closing quote one byte further on",
         Group("tm-sale-prop", {Value("\":1", "a"), Value("1:2", "b")}) +
             Group("tm-sale-prop", {Value("\":1", "c")}),
         "1:2;\":1;"},
        {"a fifth group is not read",
         Group("tm-sale-prop", {Value("1:1", "a")}) + Group("tm-sale-prop", {Value("2:1", "a")}) +
             Group("tm-sale-prop", {Value("3:1", "a")}) +
             Group("tm-sale-prop", {Value("4:1", "a")}) +
             Group("tm-sale-prop", {Value("5:1", "a")}),
         "1:1;2:1;3:1;4:1;"},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(Read(c.Page).PropertyIds, c.PropertyIds) << c.What;
}

// A table row holds 20 values, so the last one stored is "1:20" at index 19. The id string and the
// returned count go on to 21, which means that the count cannot be used as a limit for walking the
// table.
TEST(SalePropertyReadTest, TwentyFirstValueReachesTheStringsButNotTheTable)
{
    std::vector<std::string> values;
    std::string expected;
    for (int i = 1; i <= 21; ++i) {
        values.push_back(Value("1:" + std::to_string(i), "v"));
        expected += "1:" + std::to_string(i) + ";";
    }
    const ReadResult result = Read(Group("tm-sale-prop", values));
    EXPECT_EQ(result.PropertyIds, expected);
    EXPECT_EQ(result.Found, 21);
    EXPECT_EQ(result.Tables.Counts[0], SaleValueTables::ValuesPerGroup);
    EXPECT_EQ(result.Tables.Values[0][19], "1:20");
}

// Builds tables without any page: the outer position is the group number and the inner order is
// the order of the values. An empty list gives tables as they are when new.
SaleValueTables Tables(const std::vector<std::vector<std::string>>& groups)
{
    SaleValueTables tables;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const std::string& value : groups[g])
            tables.Add(static_cast<int>(g), value);
    }
    return tables;
}

struct CombineCase
{
    const char* What;
    SaleValueTables Tables;
    const char* Quantity;
    const char* SkuString;
    const char* SkuTotal;
};

// The last group changes fastest, like the innermost of nested loops. The total is the number of
// records times the quantity: 2 * 3 records of 200 make 1200. With no values, or with a quantity
// that is not a number, the total is the quantity's own text.
TEST(SkuCombinationTest, RecordsRunFirstGroupOutermost)
{
    const CombineCase cases[] = {
        {"two groups of 2 and 3", Tables({{"a", "b"}, {"x", "y", "z"}}), "200",
         "9.000000:200::a;x;9.000000:200::a;y;9.000000:200::a;z;"
         "9.000000:200::b;x;9.000000:200::b;y;9.000000:200::b;z;",
         "1200"},
        {"one group", Tables({{"a", "b", "c"}}), "200",
         "9.000000:200::a;9.000000:200::b;9.000000:200::c;", "600"},
        {"four groups", Tables({{"a"}, {"b"}, {"c"}, {"d", "e"}}), "1",
         "9.000000:1::a;b;c;d;9.000000:1::a;b;c;e;", "2"},
        {"no values: the quantity stays", Tables({}), "200", "", "200"},
        {"quantity that is not a number", Tables({{"a"}}), "x", "9.000000:x::a;", "x"},
    };
    for (const CombineCase& c : cases) {
        std::string skuString;
        // Starts with a value that no case expects, so a total that was never written would fail
        // the comparison.
        std::string skuTotal = "before";
        CItemPageParser::AppendSkuRecords(c.Tables, "9", c.Quantity, skuString, skuTotal);
        EXPECT_EQ(skuString, c.SkuString) << c.What;
        EXPECT_EQ(skuTotal, c.SkuTotal) << c.What;
    }
}

// Goes through the whole path from page text to records. "25.00" loses its ".00" before ".000000"
// is added, whereas "25.50" keeps its text and becomes "25.50.000000". An empty quantity counts as
// 200, so two values give 400; " 1 0" becomes 10 and gives 20.
TEST(SkuCombinationTest, PriceAndQuantityComeFromTheRecordAndTheSettings)
{
    struct Case
    {
        const char* What;
        const char* Price;
        const char* SkuQuantity;
        const char* SkuString;
        const char* SkuTotal;
    } const cases[] = {
        {"default quantity", "25.00", "", "25.000000:200::1:2;25.000000:200::1:3;", "400"},
        {"spaces removed from the quantity", "25.00", " 1 0",
         "25.000000:10::1:2;25.000000:10::1:3;", "20"},
        {"price not ending in .00 keeps its text", "25.50", "5",
         "25.50.000000:5::1:2;25.50.000000:5::1:3;", "10"},
    };
    for (const auto& c : cases) {
        ItemRecord record;
        record.PageText = Group("tm-sale-prop", {Value("1:2", "a"), Value("1:3", "b")});
        record.Price = c.Price;
        PublishSettings settings;
        settings[PublishSettings::SkuQuantity] = c.SkuQuantity;
        // Created anew for each case so that no values carry over; the next test covers a state
        // that is used again.
        PropertyState state;
        const PropertyStrings strings =
            CItemPageParser::BuildPropertyStrings("", record, settings, state);
        EXPECT_EQ(strings.SkuString, c.SkuString) << c.What;
        EXPECT_EQ(strings.SkuTotal, c.SkuTotal) << c.What;
    }
}

TEST(SkuCombinationTest, TablesAreRebuiltForEveryItem)
{
    ItemRecord record;
    record.PageText = Group("tm-sale-prop", {Value("1:2", "a")});
    PropertyState state;
    // Leaves two groups behind as if from an earlier item. Without a reset these values would mix
    // with the new one and give wrong combinations.
    state.SaleValues = Tables({{"old"}, {"old2"}});
    const PropertyStrings strings =
        CItemPageParser::BuildPropertyStrings("", record, PublishSettings{}, state);
    // One record, built from the new value alone. The record has no price, so just the added
    // ".000000" remains, and the unset quantity falls back to 200.
    EXPECT_EQ(strings.SkuString, ".000000:200::1:2;");
}

} // namespace
