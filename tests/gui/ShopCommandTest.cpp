// kelvo-cli shop on the real web engine against the demo marketplace with pages of the test's
// own: a shop page that sends the browser on by a script of its page.

#include "CliRunner.h"
#include "DemoMarketFixture.h"
#include "ItemPages.h"
#include "TempFolder.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The shop's page forwards by script to the page that names the list. A read of the page that the
// navigation swallows never answers; the shop page is read again once the read's interval has
// passed, and the list is read to its end.
class ShopScriptForwardTest : public DemoMarketFixture
{
protected:
    void SetUp() override
    {
        const std::filesystem::path shop = work / "pages" / "shop77.taobao.com";
        std::filesystem::create_directories(shop / "i");
        ItemPages::WriteFile(shop / "index.html?browseType=&search=y",
                             "<html><body>shop<script>location.replace("
                             "'http://shop77.taobao.com/shop.htm');</script></body></html>\n");
        ItemPages::WriteFile(
            shop / "shop.htm",
            "<html><body><input id=\"J_ShopAsynSearchURL\" type=\"hidden\" "
            "value=\"/i/list.htm?mid=7\" name=\"asynSearchURL\" /></body></html>\n");
        ItemPages::WriteFile(shop / "i/list.htm?mid=7",
                             ListItem("1", "A") + ListItem("2", "B") +
                                 CodePage::Utf8ToGbk("<div>共1页 到第<input>页</div>"));
        ItemPages::WriteFile(shop / "i/list.htm?mid=7&pageNum=2",
                             CodePage::Utf8ToGbk("<div>没找到 到第</div>"));
        Served.FixturesDir = (work / "pages").string();
        DemoMarketFixture::SetUp();
    }

    static std::string ListItem(const std::string& id, const std::string& title)
    {
        return "<dd class=\\\"detail\\\"><a class=\\\"item-name\\\" href=\\\"//item.taobao.com/"
               "item.htm?id=" +
               id + "\\\" target=\\\"_blank\\\">" + title + "</a></dd>\n";
    }

    TempFolder work;
};

TEST_F(ShopScriptForwardTest, ShopPageForwardingByScriptGivesItsList)
{
    const CliResult result = RunCli(
        "--proxy " + ProxyAddress() + " shop http://shop77.taobao.com/ --wait 20", work.Path());
    EXPECT_EQ(result.ExitStatus, 0) << result.Output;
    EXPECT_NE(result.Output.find("A\thttp://item.taobao.com/item.htm?id=1\t\n"), std::string::npos)
        << result.Output;
    EXPECT_NE(result.Output.find("B\thttp://item.taobao.com/item.htm?id=2\t\n"), std::string::npos);
}

} // namespace
