/*
 * Checks how MarketSettings::Load combines its sources: built-in defaults, then the "http_proxy"
 * environment variable, then the settings file, each overriding the one before. Input that cannot
 * be used leaves the settings as they were and adds a text to Warnings instead of failing the
 * load. The fixture gives each test a file path and a cleared proxy variable, both of which are
 * process-wide or on disk and so have to be put back. The picture host test needs neither and
 * works on a default-constructed object.
 */
#include "platform/MarketSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Each test gets its own settings file and its own "http_proxy"; the caller's value comes back
// afterwards.
class MarketSettingsTest : public testing::Test
{
protected:
    // The variable is removed after saving, since a proxy set on the developer's machine would
    // otherwise show up in the tests that expect the default.
    void SetUp() override
    {
        if (const char* value = std::getenv("http_proxy"))
            m_savedProxy = value;
        unsetenv("http_proxy");
        // The random number keeps test processes running at the same time from sharing a file.
        m_path = (fs::temp_directory_path() /
                  ("kelvo-market-" + std::to_string(std::random_device{}()) + ".ini"))
                     .string();
        fs::remove(m_path);
    }
    void TearDown() override
    {
        fs::remove(m_path);
        // A caller without the variable must get it back unset, even when the test has set it.
        if (m_savedProxy)
            setenv("http_proxy", m_savedProxy->c_str(), 1);
        else
            unsetenv("http_proxy");
    }

    void WriteIni(const std::string& text) const
    {
        // Binary mode writes the line ends exactly as given. The temporary stream is flushed and
        // closed at the end of the statement, so a Load that follows sees the whole text.
        std::ofstream(m_path, std::ios::binary) << text;
    }

    std::string m_path;
    // Empty means the variable was not set, which differs from a variable set to an empty string.
    std::optional<std::string> m_savedProxy;
};

// A missing file is a normal start and gives no warning, unlike a path that exists but cannot be
// read as a file.
TEST_F(MarketSettingsTest, WithoutFileOrEnvironmentTheDefaultsHoldAndNothingIsReported)
{
    const MarketSettings settings = MarketSettings::Load(m_path);
    EXPECT_EQ(settings.MarketDomain, "taobao.com");
    EXPECT_EQ(settings.SubstituteTo, "##");
    EXPECT_EQ(settings.Proxy, "");
    EXPECT_TRUE(settings.Warnings.empty());
}

TEST_F(MarketSettingsTest, EnvironmentProxyKeepsOnlyHostAndPort)
{
    // The scheme is dropped in either case of letters, and so is everything from the slash after
    // the port; a value that is already host and port stays as it is.
    const struct
    {
        const char* environment;
        const char* proxy;
    } cases[] = {
        {"http://127.0.0.1:8080/", "127.0.0.1:8080"},
        {"HTTP://proxy.lan:3128", "proxy.lan:3128"},
        {"127.0.0.1:9000", "127.0.0.1:9000"},
        {"http://127.0.0.1:8080/some/path", "127.0.0.1:8080"},
    };
    for (const auto& c : cases) {
        setenv("http_proxy", c.environment, 1);
        EXPECT_EQ(MarketSettings::Load(m_path).Proxy, c.proxy) << c.environment;
    }
}

TEST_F(MarketSettingsTest, FileOverridesDefaultsAndEnvironment)
{
    setenv("http_proxy", "http://10.0.0.1:3128/", 1);
    // One text covers the forms a hand-edited file may take: a byte order mark, CRLF and LF mixed,
    // blanks around "=", an indented comment and a last line without a line end. The value "#!"
    // shows that # starts a comment only at the head of a line.
    WriteIni("\xEF\xBB\xBF"
             "# demo marketplace\r\n"
             "item_host = item.demo.test\r\n"
             "\r\n"
             "   # indented comment\n"
             "proxy=http://127.0.0.1:8118/\n"
             "list_substitute_to=#!\n"
             "picture_host_pattern=pic{n}.demo.test");
    const MarketSettings settings = MarketSettings::Load(m_path);
    EXPECT_EQ(settings.ItemHost, "item.demo.test");
    EXPECT_EQ(settings.Proxy, "127.0.0.1:8118");
    EXPECT_EQ(settings.SubstituteTo, "#!");
    EXPECT_EQ(settings.PictureHostPattern, "pic{n}.demo.test");
    // A key the file does not name keeps its default.
    EXPECT_EQ(settings.MallDomain, "tmall.com");
    EXPECT_TRUE(settings.Warnings.empty());
}

// For the proxy an empty value is a setting of its own, whereas an empty list_substitute_from is
// reported and ignored.
TEST_F(MarketSettingsTest, EmptyProxySwitchesTheEnvironmentProxyOff)
{
    setenv("http_proxy", "http://10.0.0.1:3128/", 1);
    WriteIni("proxy=\n");
    EXPECT_EQ(MarketSettings::Load(m_path).Proxy, "");
}

TEST_F(MarketSettingsTest, BadLinesAreReportedWithTheirLineAndChangeNothing)
{
    // The good line comes last to show that reading goes on after three bad ones.
    WriteIni("itemhost=item.demo.test\n"
             "search_host\n"
             "list_substitute_from=\n"
             "home_host=www.demo.test\n");
    const MarketSettings settings = MarketSettings::Load(m_path);
    EXPECT_EQ(settings.ItemHost, "item.taobao.com");
    EXPECT_EQ(settings.SearchHost, "s.taobao.com");
    EXPECT_EQ(settings.SubstituteFrom, "//");
    EXPECT_EQ(settings.HomeHost, "www.demo.test");
    // Asserted, because the lines below index the vector.
    ASSERT_EQ(settings.Warnings.size(), 3u);
    EXPECT_EQ(settings.Warnings[0], m_path + ":1: unknown key \"itemhost\" ignored");
    EXPECT_EQ(settings.Warnings[1], m_path + ":2: no \"=\" in \"search_host\"; line ignored");
    EXPECT_EQ(settings.Warnings[2],
              m_path + ":3: empty value for \"list_substitute_from\" ignored");
}

// A FIFO would hold the start-up for ever, a folder gives no lines: either is reported and the
// defaults hold.
TEST_F(MarketSettingsTest, FileThatIsNoFileIsReportedAndChangesNothing)
{
    for (const bool fifo : {true, false}) {
        // Nobody writes to the FIFO, so a plain blocking open for reading would never return here.
        if (fifo)
            ASSERT_EQ(::mkfifo(m_path.c_str(), 0600), 0);
        else
            fs::create_directory(m_path);
        const MarketSettings settings = MarketSettings::Load(m_path);
        EXPECT_EQ(settings.ItemHost, "item.taobao.com");
        EXPECT_EQ(settings.Warnings,
                  std::vector<std::string>{m_path + ": not a file that can be read; ignored"});
        // Frees the path, so that the next round can make a folder of the same name.
        fs::remove(m_path);
    }
}

TEST(MarketSettingsPictureHost, OneCharacterNumbersGetALeadingZero)
{
    MarketSettings settings;
    // Only a number of exactly one character is padded, so "4" becomes "04" while an empty one
    // stays empty, and every {n} in the pattern is replaced. The last case passes "{n}" as the
    // number: inserted text must not be searched again, or the replacement would never end.
    const struct
    {
        const char* pattern;
        const char* number;
        const char* host;
    } cases[] = {
        {"img{n}.taobaocdn.com", "1", "img01.taobaocdn.com"},
        {"img{n}.taobaocdn.com", "12", "img12.taobaocdn.com"},
        {"img{n}.taobaocdn.com", "123", "img123.taobaocdn.com"},
        {"img{n}.taobaocdn.com", "", "img.taobaocdn.com"},
        {"img{n}.demo.test/{n}", "4", "img04.demo.test/04"},
        {"pictures.demo.test", "4", "pictures.demo.test"},
        {"img{n}.demo.test", "{n}", "img{n}.demo.test"},
    };
    for (const auto& c : cases) {
        settings.PictureHostPattern = c.pattern;
        EXPECT_EQ(settings.PictureHost(c.number), c.host) << c.pattern << " " << c.number;
    }
}

} // namespace
