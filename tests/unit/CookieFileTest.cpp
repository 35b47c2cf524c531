/*
 * Exercises CookieFile, which moves cookies between a CookieJar and a file on disk. Line builds
 * cookies in the Netscape file format, the tests put them into a jar or a file, save or load, and
 * then look into the receiving jar, mostly through Holds. Loading goes into a fresh jar wherever
 * cookies are expected, so what is found there came from the file. Besides the contents, the tests
 * check the file's permissions, the leftovers of interrupted saves and the count of cookies left
 * out.
 */
#include "TempFolder.h"
#include "TestProcesses.h"

#include "platform/CookieFile.h"
#include "platform/CookieJar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Gives the seven tab-separated fields: domain, subdomain flag, path, secure flag, expiry, name
// and value. The value is derived from the name ("login" gets "v-login"), which lets Holds
// recognise a cookie by name alone. An expiry of 0 makes a session cookie.
std::string Line(const std::string& name, long long expiry,
                 const std::string& domain = ".taobao.com")
{
    return domain + "\tTRUE\t/\tFALSE\t" + std::to_string(expiry) + "\t" + name + "\tv-" + name;
}

// Matches the name between its tabs together with its value, so looking for "login" does not hit a
// cookie whose name merely ends in it.
bool Holds(const CookieJar& jar, const std::string& name)
{
    const auto cookies = jar.Cookies();
    return std::any_of(cookies.begin(), cookies.end(), [&name](const std::string& line) {
        return line.find("\t" + name + "\tv-" + name) != std::string::npos;
    });
}

} // namespace

// The browser keeps the cookies that outlive a session (a seller's login) beside its web store;
// the next run, and the headless commands, start with them.
TEST(CookieFileTest, KeepsOnlyCookiesThatOutliveTheSessionAndReadsThemBack)
{
    TempFolder folder;
    const std::string path = (folder / "login-cookies.txt").string();
    // One day ahead in seconds, so the cookie cannot expire while the test runs.
    const long long later = static_cast<long long>(std::time(nullptr)) + 86400;
    CookieJar jar;
    jar.AddCookie(Line("login", later));
    // The "#HttpOnly_" prefix marks an HttpOnly cookie in this format; a reader that took each
    // line starting with '#' for a comment would lose it.
    jar.AddCookie("#HttpOnly_" + Line("secret", later));
    jar.AddCookie(Line("session", 0));
    ASSERT_TRUE(CookieFile::SaveLasting(path, jar));

    // The keyword struct is needed because the function stat hides the type of the same name.
    struct stat status
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "a login is readable by its owner alone";

    CookieJar next;
    ASSERT_TRUE(CookieFile::Load(path, next));
    EXPECT_TRUE(Holds(next, "login"));
    EXPECT_TRUE(Holds(next, "secret"));
    EXPECT_FALSE(Holds(next, "session"));

    // A removed cookie (expired by its remover) is not kept.
    jar.AddCookie(Line("login", 1));
    // Saves over the first file, which held "login", so its absence afterwards shows that the old
    // contents were replaced and not added to.
    ASSERT_TRUE(CookieFile::SaveLasting(path, jar));
    CookieJar after;
    CookieFile::Load(path, after);
    EXPECT_FALSE(Holds(after, "login"));
    EXPECT_TRUE(Holds(after, "secret"));
}

// A login kept by an older version, readable by others, becomes the owner's alone. What a save cut
// short left beside the login (the part written so far) is removed when the login is read next,
// unless the process that writes it still runs.
TEST(CookieFileTest, KeptLoginIsTheOwnersAloneAndLeftoversOfEndedSavesGo)
{
    TempFolder folder;
    const std::string path = (folder / "login-cookies.txt").string();
    std::ofstream(path, std::ios::binary) << "# Netscape HTTP Cookie File\n";
    // The mode is set explicitly so that the file is readable by others whatever the umask of the
    // test run.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    CookieJar jar;
    jar.AddCookie(Line("login", static_cast<long long>(std::time(nullptr)) + 86400));
    ASSERT_TRUE(CookieFile::SaveLasting(path, jar));
    struct stat status
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const pid_t ended = EndedProcessId();
    ASSERT_GT(ended, 0);
    // Lives until the end of the test, so its process is still running when LoadLasting decides
    // which leftovers may go.
    const RunningProcess running;
    ASSERT_GT(running.Id(), 0);
    const std::string endedSave = path + ".new-" + std::to_string(ended) + "-0";
    const std::string runningSave = path + ".new-" + std::to_string(running.Id()) + "-0";
    for (const std::string& leftover : {endedSave, runningSave})
        std::ofstream(leftover, std::ios::binary) << ".taobao.com\tTRUE\t/\tFALSE\t0\tlog";

    CookieJar next;
    ASSERT_TRUE(CookieFile::LoadLasting(path, next));
    EXPECT_TRUE(Holds(next, "login"));
    EXPECT_FALSE(std::filesystem::exists(endedSave));
    EXPECT_TRUE(std::filesystem::exists(runningSave));
}

// A login given for one run: only what the marketplace and the mall are to see is taken.
TEST(CookieFileTest, LoginOfDomainsTakesTheirCookiesAndCountsTheOthers)
{
    TempFolder folder;
    const std::string path = (folder / "cookies.txt").string();
    // Matching ignores case and respects label borders: "upload.taobao.com" belongs to
    // "taobao.com", while "nottaobao.com" only ends in the same letters and
    // "taobao.com.example.org" only begins with them.
    const std::pair<const char*, bool> cookies[] = {
        {".taobao.com", true},          {"upload.taobao.com", true},
        {"#HttpOnly_.TMALL.com", true}, {"tmall.com", true},
        {".example.org", false},        {"taobao.com.example.org", false},
        {"nottaobao.com", false},       {"#HttpOnly_.bank.example", false},
    };
    std::string file = "# Netscape HTTP Cookie File\n";
    // The growing file size serves as a distinct name: the first cookie comes after the 28-byte
    // header line and is called "c28".
    for (const auto& [domain, taken] : cookies)
        file += Line(std::string("c") + std::to_string(file.size()), 0, domain) + "\n";
    std::ofstream(path, std::ios::binary) << file;

    CookieJar jar;
    // No real count is -1, so the check cannot pass on an untouched variable.
    int leftOut = -1;
    ASSERT_TRUE(CookieFile::LoadOfDomains(path, {"taobao.com", "tmall.com"}, jar, leftOut));
    EXPECT_EQ(leftOut, 4);
    const std::vector<std::string> held = jar.Cookies();
    for (const auto& [domain, taken] : cookies) {
        // Skips the ten characters of "#HttpOnly_", leaving the bare domain to look for in the
        // jar's lines.
        const std::string host = domain + (domain[0] == '#' ? 10 : 0);
        const bool found = std::any_of(held.begin(), held.end(), [&](const std::string& line) {
            return line.find(host) != std::string::npos;
        });
        EXPECT_EQ(found, taken) << domain;
    }

    std::ofstream(path, std::ios::binary) << Line("foreign", 0, ".example.org") << "\n";
    CookieJar none;
    // When no cookie belongs to the domains the load fails, yet the count of those left out is
    // still delivered.
    EXPECT_FALSE(CookieFile::LoadOfDomains(path, {"taobao.com"}, none, leftOut));
    EXPECT_EQ(leftOut, 1);
}

TEST(CookieFileTest, FileWithoutCookiesOrMissingIsRefused)
{
    TempFolder folder;
    CookieJar jar;
    EXPECT_FALSE(CookieFile::Load((folder / "missing.txt").string(), jar));
    const std::string words = (folder / "words.txt").string();
    std::ofstream(words, std::ios::binary) << "# Netscape HTTP Cookie File\nALL\nFLUSH\n\n";
    // A line without cookie fields must not reach the jar as a command, and a file holding nothing
    // else counts as a failed load.
    EXPECT_FALSE(CookieFile::Load(words, jar)) << "words the jar takes as commands are no cookies";
}
