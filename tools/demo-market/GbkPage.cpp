/*
 * Builds HTML pages from UTF-8 text: RedirectPage writes its link with AttributeText and passes
 * the markup to GbkHtml, which converts it and sets the type.
 */
#include "GbkPage.h"

#include "PageHead.h"
#include "platform/CodePage.h"

namespace {

const char kHtmlType[] = "text/html; charset=gbk";

} // namespace

std::string AttributeText(const std::string& text)
{
    std::string escaped;
    // A single pass, so the "&" of an entity just written is not escaped again: "a&b" gives
    // "a&amp;b".
    for (const char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '"')
            escaped += "&quot;";
        else
            escaped += c;
    }
    return escaped;
}

MarketPage GbkHtml(int status, const std::string& utf8)
{
    MarketPage page;
    page.Status = status;
    page.ContentType = kHtmlType;
    page.Body = CodePage::Utf8ToGbk(utf8);
    return page;
}

MarketPage RedirectPage(const std::string& location)
{
    MarketPage page =
        GbkHtml(302, PageHead("页面跳转") + "<p><a href=\"" + AttributeText(location) +
                         "\">页面已转移，请点这里。</a></p>\n</body>\n</html>\n");
    // The header takes the address as it is; entities belong only in the markup above.
    page.Headers.emplace_back("Location", location);
    return page;
}
