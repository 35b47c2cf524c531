#include "TempFolder.h"

#include "platform/CookieFile.h"
#include "platform/CookieJar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

std::string Line(const std::string& name, long long expiry,
                 const std::string& domain = ".taobao.com")
{
    return domain + "\tTRUE\t/\tFALSE\t" + std::to_string(expiry) + "\t" + name + "\tv-" + name;
}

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
    const long long later = static_cast<long long>(std::time(nullptr)) + 86400;
    CookieJar jar;
    jar.AddCookie(Line("login", later));
    jar.AddCookie("#HttpOnly_" + Line("secret", later));
    jar.AddCookie(Line("session", 0));
    ASSERT_TRUE(CookieFile::SaveLasting(path, jar));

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
    ASSERT_TRUE(CookieFile::SaveLasting(path, jar));
    CookieJar after;
    CookieFile::Load(path, after);
    EXPECT_FALSE(Holds(after, "login"));
    EXPECT_TRUE(Holds(after, "secret"));
}

TEST(CookieFileTest, FileWithoutCookiesOrMissingIsRefused)
{
    TempFolder folder;
    CookieJar jar;
    EXPECT_FALSE(CookieFile::Load((folder / "missing.txt").string(), jar));
    const std::string words = (folder / "words.txt").string();
    std::ofstream(words, std::ios::binary) << "# Netscape HTTP Cookie File\nALL\nFLUSH\n\n";
    EXPECT_FALSE(CookieFile::Load(words, jar)) << "words the jar takes as commands are no cookies";
}
