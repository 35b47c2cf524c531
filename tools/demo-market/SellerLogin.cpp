/*
 * Logs demo sellers in without a session table: the cookie itself carries the account name, and
 * SellerOf looks that name up again. A visitor reaches the form through LoginAddress, whose return
 * address travels in the query, then in a hidden field, then in the posted body. FormPage and
 * Submit both put it through SafeReturn, because the browser sends it anew each time.
 */
#include "SellerLogin.h"

#include "ArchiveBook.h"
#include "GbkPage.h"
#include "PageHead.h"
#include "PercentCoding.h"

#include <algorithm>
#include <cctype>

namespace {

const char kReturnKey[] = "redirectURL";

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The decoded value of a query or form field.
std::string FieldOf(const std::string& query, const char* key)
{
    // Queries and posted bodies share one syntax, so "/?" in front lets the address parser split
    // either.
    return PercentDecoded(RequestTarget::Parse("/?" + query, "").Param(key));
}

} // namespace

const DemoSeller* SellerLogin::SellerOf(const std::string& cookieHeader)
{
    size_t start = 0;
    while (start <= cookieHeader.size()) {
        // With no further semicolon end is the header's length, and start then passes it, so the
        // loop ends after the last pair.
        const size_t end = std::min(cookieHeader.find(';', start), cookieHeader.size());
        const std::string pair = cookieHeader.substr(start, end - start);
        start = end + 1;
        const size_t equals = pair.find('=');
        // The first cookie of this name decides, even when its value names no seller. Trimming
        // removes the blank after a semicolon: "a=1; demo_login=x" gives " demo_login" as its
        // second name.
        if (equals != std::string::npos && Trimmed(pair.substr(0, equals)) == kCookieName)
            return ArchiveBook::SellerNamed(Trimmed(pair.substr(equals + 1)));
    }
    return nullptr;
}

std::string SellerLogin::LoginAddress(const std::string& address) const
{
    // Encoding keeps an "&" in the address's own query from ending the field early.
    return "http://" + Market.LoginHost + kLoginPath + "?" + kReturnKey + "=" +
           PercentEncoded(address);
}

MarketPage SellerLogin::FormPage(const RequestTarget& target) const
{
    return GbkHtml(200, FormHtml(SafeReturn(FieldOf(target.Query(), kReturnKey)), false));
}

MarketPage SellerLogin::Submit(const std::string& form) const
{
    const std::string returnAddress = SafeReturn(FieldOf(form, kReturnKey));
    const DemoSeller* seller = ArchiveBook::SellerNamed(FieldOf(form, "username"));
    if (!seller || FieldOf(form, "password").empty())
        return GbkHtml(200, FormHtml(returnAddress, true));
    MarketPage page = RedirectPage(returnAddress);
    page.Headers.emplace_back("Set-Cookie", CookieFor(*seller));
    return page;
}

std::string SellerLogin::FormHtml(const std::string& returnAddress, bool failed) const
{
    std::string html =
        PageHead("淘宝网 - 会员登录") + "<div class=\"login-box\">\n<h2>会员登录</h2>\n";
    if (failed)
        html += "<p class=\"error\">账户名或密码错误，请重新输入。</p>\n";
    html += std::string("<form id=\"J_LoginForm\" method=\"post\" action=\"") + kLoginPath +
            "\">\n<input type=\"hidden\" name=\"" + kReturnKey + "\" value=\"" +
            AttributeText(returnAddress) +
            "\" />\n<p><label for=\"username\">账户名</label>"
            "<input type=\"text\" id=\"username\" name=\"username\" /></p>\n"
            "<p><label for=\"password\">登录密码</label>"
            "<input type=\"password\" id=\"password\" name=\"password\" /></p>\n"
            "<p><button type=\"submit\" id=\"J_SubmitLogin\">登录</button></p>\n</form>\n";
    html += "<p class=\"demo-note\">演示账户（只在本模拟器中有效）：";
    for (const DemoSeller& seller : ArchiveBook::Sellers())
        html += seller.Login + "（" + seller.Nick + "） ";
    return html + "；不校验密码，任意非空密码均可登录。</p>\n</div>\n</body>\n</html>\n";
}

std::string SellerLogin::SafeReturn(const std::string& address) const
{
    const std::string home = "http://" + Market.HomeHost + "/";
    size_t scheme = 0;
    if (address.compare(0, 7, "http://") == 0)
        scheme = 7;
    else if (address.compare(0, 8, "https://") == 0)
        scheme = 8;
    if (scheme == 0)
        return home;
    // An HTTP redirect carries the address in a header line, which a line break would end; blanks,
    // controls and non-ASCII bytes therefore lead to the home page.
    for (const char c : address) {
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f)
            return home;
    }
    const size_t end = address.find_first_of("/?#", scheme);
    const std::string host = address.substr(scheme, end - scheme);
    return IsMarketHost(host) ? address : home;
}

bool SellerLogin::IsMarketHost(const std::string& host) const
{
    // A port or an "@" in the host fails here, so an address with either goes to the home page.
    for (const char c : host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.')
            return false;
    }
    for (const std::string& domain : {Market.MarketDomain, Market.MallDomain}) {
        // The dot matters: for the domain "b.c", "a.b.c" passes and "ab.c" does not.
        if (host == domain || EndsWith(host, "." + domain))
            return true;
    }
    return false;
}

// The login is kept for 30 days, as a marketplace keeps its sellers logged in: the browser
// stores it, and the headless commands find it there.
std::string SellerLogin::CookieFor(const DemoSeller& seller) const
{
    // The name goes out unencoded and SellerOf reads it undecoded, so a Login must hold no
    // semicolon and no outer blanks. 2592000 is 30 * 24 * 3600 seconds.
    return std::string(kCookieName) + "=" + seller.Login + "; Domain=." + Market.MarketDomain +
           "; Path=/; Max-Age=2592000";
}
