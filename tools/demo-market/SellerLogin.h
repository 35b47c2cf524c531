#pragma once

#include "DemoArchive.h"
#include "MarketPage.h"
#include "RequestTarget.h"
#include "platform/MarketSettings.h"

#include <string>

// The demo marketplace's login. The page "/member/login.jhtml" on the login host holds a form
// that posts the account name, the password and the page's "redirectURL" back to the same
// address; a demo seller's name with any non-empty password logs in: the answer sets the login
// cookie "demo_login=<name>" for the whole market domain and sends the browser on to the
// "redirectURL". The simulator keeps no passwords: its sellers are demo accounts that guard
// nothing. Anything else shows the form again with an error.
//
// The address to go on to is taken only when it is a plain http(s) address on the market's or
// the mall's domain; any other goes to the home page, so the login never sends a browser away
// from the marketplace.
class SellerLogin
{
public:
    static constexpr char kLoginPath[] = "/member/login.jhtml";
    static constexpr char kCookieName[] = "demo_login";

    explicit SellerLogin(const MarketSettings& market) : Market(market) {}

    // The seller whose login cookie the request's "Cookie" header carries, or nullptr.
    static const DemoSeller* SellerOf(const std::string& cookieHeader);

    // The login page's address for a visitor who is to come back to address afterwards.
    std::string LoginAddress(const std::string& address) const;
    // The form, for a GET of the login page.
    MarketPage FormPage(const RequestTarget& target) const;
    // The answer to the posted form (form: the body, "name=value&…").
    MarketPage Submit(const std::string& form) const;

private:
    std::string FormHtml(const std::string& returnAddress, bool failed) const;
    std::string SafeReturn(const std::string& address) const;
    bool IsMarketHost(const std::string& host) const;
    std::string CookieFor(const DemoSeller& seller) const;

    const MarketSettings& Market;
};
