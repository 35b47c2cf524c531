// kelvo-cli extract on saved item pages, with the shipped category templates, as a seller runs it.

#include "CliRunner.h"
#include "FileBytes.h"
#include "TempFolder.h"

#include "extract/PublishSettings.h"
#include "extract/PublishSettingsFile.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const fs::path Fixtures = fs::path(KELVO_FIXTURES_DIR) / "extract";

class ExtractCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy(fs::path(KELVO_SOURCE_DIR) / "res/moban", m_folder / "moban");
    }

    void WriteSettings(const std::string& skuQuantity, const std::string& prefix) const
    {
        PublishSettings settings;
        settings[PublishSettings::SkuQuantity] = skuQuantity;
        settings[PublishSettings::NameMode] = "T";
        settings[PublishSettings::PrefixOn] = "T";
        settings[PublishSettings::PrefixText] = CodePage::Utf8ToGbk(prefix);
        ASSERT_EQ(SavePublishSettings((m_folder / "set.txt").string(), settings), 1);
    }

    std::string Page(const std::string& name) const
    {
        return "'" + (Fixtures / name).string() + "'";
    }

    TempFolder m_folder;
};

struct ExtractCase
{
    const char* Expected;
    std::string Arguments;
};

TEST_F(ExtractCommandTest, PrintsTheResultsOfADownloadsExtraction)
{
    const ExtractCase cases[] = {
        // Price range in the price box, "categoryId=" cut at a quote, picture thumbnail name,
        // two sale groups of 2 and 3 values with a placeholder, a typed property met twice,
        // free brands.
        {"market-dress.expected", "extract " + Page("market-dress.html") +
                                      " --url 'https://item.taobao.com/item.htm?id=1001'"},
        // Mall title suffix, parameter group of the body HTML, listed brand, a property run.
        {"mall-phone.expected", "extract " + Page("mall-phone.html") +
                                    " --url 'https://detail.tmall.com/item.htm?id=2002'"},
        // Plain body text from "产品参数", brand typed for want of a brand file, with model and
        // series.
        {"mall-shoes.expected", "extract " + Page("mall-shoes.html") +
                                    " --url 'https://detail.tmall.com/item.htm?id=3003' --text " +
                                    Page("mall-shoes.txt") + " --title 李宁篮球鞋"},
    };
    for (const ExtractCase& c : cases) {
        const CliResult result = RunCli(c.Arguments, m_folder.Path());
        EXPECT_EQ(result.ExitStatus, 0) << c.Expected;
        EXPECT_EQ(result.Output, FileBytes(Fixtures / c.Expected)) << c.Expected;
    }
}

TEST_F(ExtractCommandTest, UsesTheSettingsOfTheWorkingFolder)
{
    WriteSettings("10", "【包邮】");
    const CliResult result =
        RunCli("extract " + Page("market-dress.html") + " --title 雪纺裙-淘宝网", m_folder.Path());
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_EQ(result.Output, FileBytes(Fixtures / "market-dress-settings.expected"));
}

TEST_F(ExtractCommandTest, PricesShowTheMarkupOfTheWorkingFolder)
{
    PublishSettings settings;
    settings[PublishSettings::PricePercent] = "120";
    ASSERT_EQ(SavePublishSettings((m_folder / "set.txt").string(), settings), 1);
    const CliResult result = RunCli("extract " + Page("market-dress.html"), m_folder.Path());
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_NE(result.Output.find("\nPrice\t153.60\n"), std::string::npos) << result.Output;
    EXPECT_NE(result.Output.find("\nSkuString\t153.600000:200::1627207:28320;20509:28314;153."),
              std::string::npos)
        << result.Output;
}

TEST_F(ExtractCommandTest, EmptyValuesKeepTheirLineAndUnreadablePagesFail)
{
    std::ofstream(m_folder / "empty.html") << "<html></html>";
    const CliResult empty = RunCli("extract empty.html", m_folder.Path());
    EXPECT_EQ(empty.ExitStatus, 0);
    EXPECT_EQ(empty.Output, "Title\t\nCategoryId\t\nPrice\t\nMainPictureUrl\t\nPictureName\t\n"
                            "PropertyIds\t\nSkuString\t\nInputPropertyIds\t\n"
                            "InputPropertyValues\t\nPropertyAliases\t\nSkuTotal\t200\n");
    EXPECT_EQ(RunCli("extract missing.html", m_folder.Path()).ExitStatus, 1);
    EXPECT_EQ(RunCli("extract", m_folder.Path()).ExitStatus, 2);
}

} // namespace
