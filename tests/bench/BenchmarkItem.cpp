/*
 * Builds one synthetic item in memory: a random category, the template and brand texts made from
 * it, and two GBK pages. A single TextSource is handed by reference through MakeCategory, Filler
 * and AttributeSection, so a draw added or moved in one of them changes the random text of
 * whatever is drawn later. The attribute section takes its names and listed values from the same
 * category as the texts, which is what lets a page and a template match. Both pages share one
 * filler and differ only in that section.
 */
#include "BenchmarkItem.h"

#include "CategoryDescription.h"
#include "TemplateMaker.h"
#include "platform/CodePage.h"

#include <random>
#include <set>
#include <vector>

namespace {

// Common characters, so that names and page text share their bytes as real pages do.
const char* const CharacterPool =
    "的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过"
    "子说产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制"
    "机当使点从业本去把性好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正"
    "心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代想已通并提直题党"
    "程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接知较将组见计别她手角"
    "期根论运农指几九区强放决西被干做必战先回则任取据处队南给色光门即保治北造百规热领七海口东导器"
    "压";

// AttributeSection skips the first entry, so at least two are needed. Every tenth entry is typed:
// of 300 entries, 30 are typed and 270 list 40 values each, 10800 values in all.
constexpr int EntryCount = 300;
constexpr int ValuesPerListedEntry = 40;
// Has to stay above 4711, the index of the brand that AttributeSection writes on the page.
constexpr int BrandCount = 25000;
// A lower limit for the filler alone; the head, sale groups, attributes and tail come on top.
constexpr std::size_t PageBytes = 300 * 1024;

class TextSource
{
public:
    TextSource() : m_pool(SplitCharacters(CharacterPool)) {}

    // Lengths count characters and include both bounds: Word(2, 5) gives 6 to 15 bytes in UTF-8,
    // as each pool entry has three.
    std::string Word(int minLength, int maxLength)
    {
        std::string word;
        const int length = std::uniform_int_distribution<int>(minLength, maxLength)(m_random);
        for (int i = 0; i < length; ++i)
            word += m_pool[Index(m_pool.size())];
        return word;
    }
    // The first digit is 1 to 9, so the number has no leading zero. A length of 0 still gives one
    // digit.
    std::string Digits(int length)
    {
        std::string digits(1, static_cast<char>('1' + Index(9)));
        while (static_cast<int>(digits.size()) < length)
            digits += static_cast<char>('0' + Index(10));
        return digits;
    }
    // Gives 0 to count - 1. The count must not be 0: count - 1 would wrap round to the largest
    // size_t.
    std::size_t Index(std::size_t count)
    {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }

private:
    // The pool is UTF-8: three bytes per character.
    static std::vector<std::string> SplitCharacters(const std::string& text)
    {
        std::vector<std::string> characters;
        // A character of another length in the pool, such as an ASCII letter, would shift the cut
        // of all characters after it.
        for (std::size_t i = 0; i + 3 <= text.size(); i += 3)
            characters.push_back(text.substr(i, 3));
        return characters;
    }

    std::vector<std::string> m_pool;
    // The fixed seed repeats the same sequence in each run, so timings of different runs compare
    // the same input.
    std::mt19937 m_random{20240601};
};

CategoryDescription MakeCategory(TextSource& source)
{
    CategoryDescription category;
    // The same id stands in BenchmarkItem::CategoryId, which names the files on disk, and in the
    // report link of ItemPage; change them together.
    category.CategoryId = "50010850";
    std::set<std::string> names;
    // Counts stored entries, not attempts: a repeated name costs another round, and the result
    // still has exactly EntryCount entries.
    while (static_cast<int>(category.Properties.size()) < EntryCount) {
        CategoryDescription::Property property;
        property.Name = source.Word(2, 5);
        if (!names.insert(property.Name).second)
            continue;
        property.PropertyId = source.Digits(8);
        // The size is read before the entry is added, so entries 0, 10, 20 up to 290 are typed.
        property.Typed = category.Properties.size() % 10 == 0;
        // A typed entry skips this loop and keeps an empty value list. In a listed one only the
        // sixteenth value (v == 15) has its first field filled, with six digits.
        for (int v = 0; !property.Typed && v < ValuesPerListedEntry; ++v)
            property.Values.push_back(
                {v == 15 ? source.Digits(6) : "", source.Digits(8), source.Word(2, 4)});
        category.Properties.push_back(property);
    }
    for (int b = 0; b < BrandCount; ++b)
        category.Brands.push_back({source.Digits(7), source.Word(2, 4) + "/" + source.Digits(3)});
    return category;
}

std::string SaleGroup(const std::string& title, const std::string& propertyId,
                      const std::vector<std::string>& names)
{
    std::string group = "<dl class=\"tb-prop tm-sale-prop tm-clear\"><dt class=\"tb-metatit\">" +
                        title + "</dt><dd><ul data-property=\"" + title + "\">\n";
    // Value ids count up from 28320 by position: the third colour, i = 2, becomes 1627207:28322.
    for (std::size_t i = 0; i < names.size(); ++i)
        group += "<li data-value=\"" + propertyId + ":" + std::to_string(28320 + i) +
                 "\"><a href=\"#\" style=\"background:url(//img.example/" + std::to_string(i) +
                 ".jpg)\"><span>" + names[i] + "</span></a></li>\n";
    return group + "</ul></dd></dl>\n";
}

// Attribute items naming template entries with one of their listed values each.
std::string AttributeSection(const CategoryDescription& category, TextSource& source)
{
    std::string section =
        "<div id=\"attributes\" class=\"ItemAttributes\"><ul class=\"attributes-list\">\n";
    for (int i = 0; i < 25; ++i) {
        // With 300 entries Index(299) gives 0 to 298, and adding 1 gives 1 to 299. The same entry
        // may be drawn more than once.
        const auto& property =
            category.Properties[1 + source.Index(category.Properties.size() - 1)];
        // A typed entry has no values to index, so it gets free text of three to six characters
        // instead.
        const std::string value = property.Typed
                                      ? source.Word(3, 6)
                                      : property.Values[source.Index(property.Values.size())].Name;
        section +=
            "<li title=\"&nbsp;" + value + "\">" + property.Name + ":&nbsp;" + value + "</li>\n";
    }
    section += "<li title=\"&nbsp;" + category.Brands[4711].Name + "\">品牌:&nbsp;" +
               category.Brands[4711].Name + "</li>\n";
    return section + "</ul></div>\n";
}

// Paragraphs of markup and text (GBK) that fill the page up to its size.
std::string Filler(TextSource& source, std::size_t bytes)
{
    std::string filler;
    // Each paragraph is converted before it is appended, so the limit counts GBK bytes. Whole
    // paragraphs are added, so the result may pass the limit by less than one paragraph.
    while (filler.size() < bytes) {
        filler += CodePage::Utf8ToGbk(
            "<div class=\"tb-shop-rate\"><a href=\"//rate.example/item?id=" + source.Digits(9) +
            "\" target=\"_blank\">" + source.Word(4, 12) +
            "</a><span class=\"tb-rate-ico\"></span><p>" + source.Word(20, 60) +
            "</p></div>\n<script>var data" + source.Digits(4) + " = {\"k\":\"" + source.Word(3, 8) +
            "\",\"n\":" + source.Digits(5) + "};</script>\n");
    }
    return filler;
}

// The page in GBK; filler is GBK already, the rest is written here in UTF-8.
std::string ItemPage(const std::string& filler, const std::string& attributes)
{
    using CodePage::Utf8ToGbk;
    const std::string head =
        "<!DOCTYPE html><html><head><meta charset=\"gbk\"><title>夏季雪纺连衣裙 女 "
        "短袖-淘宝网</title>"
        "<link rel=\"stylesheet\" href=\"//assets.example/detail.css\"></head><body>\n"
        "<div class=\"tb-detail-hd\"><h3>夏季雪纺连衣裙 女 短袖</h3></div>\n"
        "<div id=\"J_StrPriceModBox\"><strong id=\"J_StrPrice\" >128.00 - 158.00</strong></div>\n"
        "<div class=\"tb-booth\"><img id=\"J_ImgBooth\" src=\"http://img01.example/bao/uploaded/"
        "i1/T1dress.jpg_310x310.jpg\" alt=\"夏季雪纺连衣裙\"/></div>\n";
    const std::string sale =
        SaleGroup("颜色分类", "1627207", {"白色", "黑色", "红色", "蓝色", "粉色", "杏色"}) +
        SaleGroup("尺码", "20509", {"S", "M", "L", "XL", "XXL"});
    const std::string tail =
        "<div id=\"description\">描述加载中</div>\n"
        "<a href=\"//report.example/report?itemId=1&categoryId=50010850\">举报</a>"
        "<a href=\"//s.example/search?q=x&cat=1\">更多</a></body></html>";
    // Both halves are cut at the same position, so no filler byte is lost or doubled. The filler
    // must not go through Utf8ToGbk a second time.
    return Utf8ToGbk(head) + filler.substr(0, filler.size() / 2) + Utf8ToGbk(sale + attributes) +
           filler.substr(filler.size() / 2) + Utf8ToGbk(tail);
}

} // namespace

BenchmarkItem BenchmarkItem::Make()
{
    TextSource source;
    const CategoryDescription category = MakeCategory(source);
    BenchmarkItem item;
    const TemplateMaker maker;
    item.TemplateText = maker.MakeTemplateText(category);
    item.BrandText = maker.MakeBrandText(category);
    // Drawn once and used for both pages, so a difference in their timings comes from the
    // attribute section and not from other filler text.
    const std::string filler = Filler(source, PageBytes);
    item.PageWithBlock = ItemPage(filler, AttributeSection(category, source));
    item.PageWithoutBlock = ItemPage(filler, "");
    return item;
}
