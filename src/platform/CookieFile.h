#pragma once

#include <string>
#include <vector>

class CookieJar;

// A cookie file as curl and the browsers export it: one cookie a line, seven fields separated by
// TABs (domain, subdomains, path, secure, expiry, name, value), "#HttpOnly_" before the domain of
// a cookie scripts may not read. The headless commands take a seller's login from one, and the
// browser keeps the cookies that outlive a session in one beside its web store.
namespace CookieFile {

// Adds every cookie of the file at path to the jar; comments, blank lines and lines that are no
// cookie are passed over. False when the file cannot be read or holds no cookie.
bool Load(const std::string& path, CookieJar& jar);
// Load, taking only the cookies of the domains and their subdomains: a file a seller exported
// from a browser holds the cookies of every site, which no page of ours is to send on. leftOut
// counts the cookies of other sites. False when the file cannot be read or holds no cookie of the
// domains.
bool LoadOfDomains(const std::string& path, const std::vector<std::string>& domains, CookieJar& jar,
                   int& leftOut);

// Replaces the file at path with the jar's cookies that have an expiry (those a browser keeps
// across runs): a login, readable by the user alone from its first byte. False when the file
// could not be written.
bool SaveLasting(const std::string& path, const CookieJar& jar);
// Load for the file SaveLasting writes, once what a save cut short left beside it is removed:
// a copy of the login that nothing would ever replace.
bool LoadLasting(const std::string& path, CookieJar& jar);

} // namespace CookieFile
