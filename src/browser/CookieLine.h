#pragma once

#include <QNetworkCookie>
#include <QUrl>

#include <string>
#include <vector>

// A cookie as the web engine holds it and as the internet session's cookie jar writes it: one
// Netscape cookie-file line ("domain<TAB>subdomains<TAB>path<TAB>secure<TAB>expiry<TAB>name
// <TAB>value", the domain prefixed "#HttpOnly_" for a cookie scripts may not read, expiry 0 for
// a cookie that ends with the session).
class CookieLine
{
public:
    // The jar's line for a cookie of the web engine.
    static std::string FromWeb(const QNetworkCookie& cookie);

    // The web engine's cookie for a jar line, and the address it belongs to (a cookie for the
    // host alone carries no domain of its own: the address names the host). False for a line
    // that is not a cookie (comments, blank lines, missing fields).
    static bool ToWeb(const std::string& line, QNetworkCookie& cookie, QUrl& origin);

    // What tells two cookie lines apart: domain, path and name. A later cookie with the same
    // key replaces the earlier one. Empty for a line that is not a cookie.
    static std::string KeyOf(const std::string& line);

private:
    // The fields of a cookie line; empty when it is not one. httpOnly tells whether the domain
    // carried the "#HttpOnly_" prefix (taken off the domain field).
    static std::vector<std::string> FieldsOf(const std::string& line, bool& httpOnly);
};
