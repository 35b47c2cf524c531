/*
 * Checks the rows of a data package as GBK text and, in two tests, as the bytes that reach the
 * file. Item values and publish settings go through PackageRowBuilder, which gives one string of
 * TAB-ended fields and a closing LF; PackageRowAppender then writes that string as UTF-16LE behind
 * what the file already holds. The full item's row is compared with a fixture, so a change to its
 * values or to the row layout needs new golden bytes. The other tests split the row at its TABs or
 * call one builder function directly, and they share no state.
 */
#include "PackageTestFiles.h"
#include "TempFolder.h"

#include "extract/PublishSettings.h"
#include "package/PackageRowAppender.h"
#include "package/PackageRowBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace PackageTestFiles;

namespace {

namespace Column = PackageRowBuilder::Column;

// The description brings together what the cleaning has to change: line breaks, an empty alt,
// double quotes, and a backslash with a blank before a tag. Two tests compare the resulting row
// with the same fixture, so these values and the golden bytes change together.
ItemRowValues FullItem()
{
    ItemRowValues item;
    item.Title = Gbk("测试宝贝 A&amp;B");
    item.CategoryId = "50010850";
    item.Location = Gbk("浙江杭州");
    item.Price = "128";
    item.Description = Gbk("<p>第一行\r\n<img alt=\"\" "
                           "src=\"file:///home/u/image/20240101120000/a.jpg\">\n</p>>\\ <b>x</b>");
    item.PictureName = "T1x.jpg";
    item.PropertyIds = "20000:123;";
    item.SkuString = "10.00:200::1627207:28320;";
    item.PropertyAliases = Gbk("1627207:28320:红色;");
    return item;
}

PublishSettings FullSettings()
{
    PublishSettings settings;
    settings[PublishSettings::ValidityChoice] = "0";
    settings[PublishSettings::FreightPayer] = "1";
    settings[PublishSettings::MailFee] = "10";
    settings[PublishSettings::EmsFee] = "20";
    settings[PublishSettings::ExpressFee] = "15";
    settings[PublishSettings::InvoiceOn] = "T";
    settings[PublishSettings::WarrantyOn] = "F";
    // Read by nobody: must not reach the row.
    settings[PublishSettings::SkuQuantity] = "77";
    settings[PublishSettings::AutoRelistOn] = "T";
    return settings;
}

} // namespace

TEST(PackageRowTest, FullItemRowAppendedAfterTemplateMatchesGoldenBytes)
{
    TempFolder folder;
    // The length is given because the literal holds NUL bytes: a byte order mark, then h, CR and
    // LF at two bytes each make 8. Without it the string would end after the h.
    const std::string templateBytes = std::string("\xff\xfeh\0\r\0\n\0", 8);
    WriteBytes(folder / "1.csv", templateBytes);

    PackageRowAppender appender;
    const std::string row = PackageRowBuilder::BuildRow(FullItem(), FullSettings());
    ASSERT_EQ(PackageRowAppender::Written,
              appender.AppendRowToPackage((folder / "1.csv").string(), row));

    const std::string golden = Fixture("full-item-row.utf16");
    EXPECT_TRUE(SameBytes(templateBytes + golden, FileBytes(folder / "1.csv")));
    EXPECT_EQ(std::string::npos, row.find('\r'));
    // A TAB ends each field, the last one too, so the TABs equal the fields in number instead of
    // being one fewer.
    EXPECT_EQ(PackageRowBuilder::FieldCount, std::count(row.begin(), row.end(), '\t'));
}

TEST(PackageRowTest, SecondRowFollowsTheFirstAndTheBufferIsReused)
{
    TempFolder folder;
    WriteBytes(folder / "1.csv", "");
    PackageRowAppender appender;
    const std::string path = (folder / "1.csv").string();
    // The long row goes first so that the buffer has grown before its capacity is read; with the
    // short row first, the second append could have a reason to grow it.
    const std::string longRow = PackageRowBuilder::BuildRow(FullItem(), FullSettings());
    ASSERT_EQ(PackageRowAppender::Written, appender.AppendRowToPackage(path, longRow));
    const std::size_t capacity = appender.Buffer().Capacity();
    ASSERT_EQ(PackageRowAppender::Written, appender.AppendRowToPackage(path, "a\t\n"));

    EXPECT_EQ(capacity, appender.Buffer().Capacity());
    const std::string golden = Fixture("full-item-row.utf16");
    EXPECT_TRUE(SameBytes(golden + std::string("a\0\t\0\n\0", 6), FileBytes(path)));
}

struct LocationCase
{
    const char* name;
    const char* provinceSetting;
    const char* citySetting;
    const char* location;
    const char* province;
    const char* city;
};

class LocationSplitTest : public testing::TestWithParam<LocationCase>
{
};

TEST_P(LocationSplitTest, ProvinceAndCityColumns)
{
    const LocationCase& c = GetParam();
    PublishSettings settings;
    // Each setting replaces its own column: with 江苏 set as the province alone, 浙江杭州 still gives
    // the city 杭州.
    settings[PublishSettings::Province] = Gbk(c.provinceSetting);
    settings[PublishSettings::City] = Gbk(c.citySetting);
    // Without settings the first four bytes are the province. The 12 bytes of 内蒙古包头市 give 内蒙 and
    // the remaining 8 as the city, while the 6 bytes of 黑龙江 leave just 2 behind the cut, and the
    // city repeats the first four.
    EXPECT_EQ(Gbk(c.province), PackageRowBuilder::ProvinceField(settings, Gbk(c.location)));
    EXPECT_EQ(Gbk(c.city), PackageRowBuilder::CityField(settings, Gbk(c.location)));
}

// The split counts GBK bytes: two bytes a character.
INSTANTIATE_TEST_SUITE_P(
    Bytes, LocationSplitTest,
    testing::Values(LocationCase{"EightBytes", "", "", "浙江杭州", "浙江", "杭州"},
                    LocationCase{"FourBytes", "", "", "上海", "上海", "上海"},
                    LocationCase{"SixBytes", "", "", "黑龙江", "黑龙", "黑龙"},
                    LocationCase{"TwelveBytes", "", "", "内蒙古包头市", "内蒙", "古包头市"},
                    LocationCase{"Empty", "", "", "", "", ""},
                    LocationCase{"ProvinceSettingOnly", "江苏", "", "浙江杭州", "江苏", "杭州"},
                    LocationCase{"BothSettings", "江苏", "南京", "浙江杭州", "江苏", "南京"}),
    [](const testing::TestParamInfo<LocationCase>& info) { return info.param.name; });

TEST(PackageRowTest, PriceGetsDecimalsOnlyWhenItHasNoDot)
{
    EXPECT_EQ("128.000000", PackageRowBuilder::PriceField("128"));
    EXPECT_EQ("128.50", PackageRowBuilder::PriceField("128.50"));
    // The decimals are appended to a text without a dot, so an empty price gives the decimals
    // alone.
    EXPECT_EQ(".000000", PackageRowBuilder::PriceField(""));
}

TEST(PackageRowTest, PriceMarkupReachesThePriceAndEveryStockKeepingRecord)
{
    ItemRowValues item;
    item.Price = "99";
    item.SkuString = "99.000000:200::1627207:28320;99.000000:200::1627207:28321;";
    PublishSettings settings;
    settings[PublishSettings::PricePercent] = "120";
    auto fields =
        Fields(PackageRowBuilder::BuildRow(PackageRowBuilder::MarkedUp(item, settings), settings));
    // 99 at 120 percent is 118.8, written with two decimals; the dot it now has keeps six more
    // from being added. The SKU records carry six decimals, and their quantities and property
    // pairs stay as they were.
    EXPECT_EQ("118.80", fields[Column::Price]);
    EXPECT_EQ("\"118.800000:200::1627207:28320;118.800000:200::1627207:28321;\"",
              fields[Column::SkuCombinations]);

    settings[PublishSettings::PricePercent] = "100";
    fields =
        Fields(PackageRowBuilder::BuildRow(PackageRowBuilder::MarkedUp(item, settings), settings));
    // At 100 percent the price is passed on unformatted, so its missing dot still brings six
    // decimals; two-decimal markup output would read 99.00.
    EXPECT_EQ("99.000000", fields[Column::Price]);
    EXPECT_EQ("\"" + item.SkuString + "\"", fields[Column::SkuCombinations]);
}

TEST(PackageRowTest, SettingsColumnsFollowTheirChoices)
{
    PublishSettings settings;
    settings[PublishSettings::TotalQuantity] = "35";
    settings[PublishSettings::ValidityChoice] = "1";
    settings[PublishSettings::FreightPayer] = "0";
    settings[PublishSettings::WarrantyOn] = "T";
    const auto fields = Fields(PackageRowBuilder::BuildRow(ItemRowValues(), settings));
    ASSERT_EQ(42u, fields.size()); // 41 fields and the LF after the last TAB
    EXPECT_EQ("35", fields[Column::Quantity]);
    EXPECT_EQ("14", fields[Column::ValidDays]);
    EXPECT_EQ("1", fields[Column::FreightPayer]);
    EXPECT_EQ("0", fields[Column::Invoice]);
    EXPECT_EQ("1", fields[Column::Warranty]);
    // An empty picture name still gives the reference's tail.
    EXPECT_EQ("\":0:0:;\"", fields[Column::Picture]);
    EXPECT_EQ("\n", fields[PackageRowBuilder::FieldCount]);
}

TEST(PackageRowTest, CleanDescriptionRemovesEmptyAltsEscapedBlanksAndDoubleQuotes)
{
    std::string description = "<a alt=\"\">\\ \\ <b>\\ <i>\\<u title=\"t\">";
    PackageRowBuilder::CleanDescription(description);
    // Removing the empty alt leaves the blank before it, hence "<a >". A backslash goes both with
    // a blank behind it and directly before a tag.
    EXPECT_EQ("<a ><b><i><u title='t'>", description);
}

TEST(PackageRowTest, DescriptionColumnIsOneLine)
{
    EXPECT_EQ("<p>a</p><p>b</p>", PackageRowBuilder::DescriptionField("<p>a</p>\r\n<p>\rb</p>\n"));
}

// Every field a page gives, each holding line breaks, a TAB and a double quote: the row stays one
// line of 41 fields, and no quoted field holds a quote of its own.
TEST(PackageRowTest, PageTextCannotBreakTheRow)
{
    const std::string hostile = "a\r\nb\tc\"d";
    ItemRowValues item;
    for (std::string* field :
         {&item.Title, &item.CategoryId, &item.Location, &item.Price, &item.Description,
          &item.PictureName, &item.PropertyIds, &item.SkuString, &item.InputPropertyIds,
          &item.InputPropertyValues, &item.PropertyAliases})
        *field = hostile;
    const std::string row = PackageRowBuilder::BuildRow(item, PublishSettings());

    EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), PackageRowBuilder::FieldCount);
    EXPECT_EQ(row.find_first_of("\r\n"), row.size() - 1);
    std::vector<std::string> fields;
    // Collects what stands before each TAB and so leaves out the closing LF, unlike Fields, which
    // keeps it as an extra element.
    for (std::size_t begin = 0, tab; (tab = row.find('\t', begin)) != std::string::npos;
         begin = tab + 1)
        fields.push_back(row.substr(begin, tab - begin));
    EXPECT_EQ(fields[Column::Title], "ab c\"d");          // a plain field keeps its quote
    EXPECT_EQ(fields[Column::Description], "\"ab c'd\""); // the description
    // These numbers count columns from 1, while the vector counts from 0.
    for (int column : {27, 37, 38, 39, 41})
        EXPECT_EQ(fields[column - 1], "\"ab c'd\"") << column;
}

TEST(PackageRowTest, OnlyTwoCategoriesAreTurnedAway)
{
    EXPECT_FALSE(PackageRowBuilder::AcceptsCategory("111404"));
    EXPECT_FALSE(PackageRowBuilder::AcceptsCategory("111405"));
    EXPECT_TRUE(PackageRowBuilder::AcceptsCategory(""));
    // The whole id is compared: 1114040 begins like a refused category and is accepted.
    EXPECT_TRUE(PackageRowBuilder::AcceptsCategory("1114040"));
    EXPECT_TRUE(PackageRowBuilder::AcceptsCategory("50010850"));
}
