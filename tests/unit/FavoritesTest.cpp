/*
 * Checks how favorites stored as shortcut files become a numbered menu and a folder listing, and
 * how their names, addresses and root folder are worked out. The menu tests write shortcuts into a
 * temporary folder, build the model from it and compare a text picture of the items plus the
 * address list. The shortcut tests cover the writer and two readers that treat the same bytes
 * differently. The folder tests set environment variables and a profile held in memory, so the
 * outcome does not depend on the machine.
 */
#include "shell/FavoriteName.h"
#include "shell/FavoritesFolder.h"
#include "shell/FavoritesMenuModel.h"
#include "shell/FolderEntries.h"
#include "shell/FolderTreeListing.h"
#include "shell/InternetShortcut.h"

#include "FileBytes.h"
#include "MemoryProfile.h"
#include "ScopedVariable.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Creates missing parent folders first, so tests can name nested files directly. Binary mode keeps
// "\r\n" and other bytes exactly as given.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

using Kind = FavoritesMenuItem::Kind;

// The menu as one line per item: "text:id" for commands, "-" for separators, "[text]" for
// popups followed by their items indented.
void Describe(const std::vector<FavoritesMenuItem>& items, const std::string& indent,
              std::vector<std::string>& out)
{
    for (const FavoritesMenuItem& item : items) {
        if (item.ItemKind == Kind::Separator)
            out.push_back(indent + "-");
        else if (item.ItemKind == Kind::Popup)
            out.push_back(indent + "[" + item.Text + "]");
        else
            out.push_back(indent + item.Text + ":" + std::to_string(item.CommandId));
        // Called for each kind of item; one without children adds no lines, so only filled popups
        // show an indented block.
        Describe(item.Items, indent + "  ", out);
    }
}

class FavoritesMenuTest : public ::testing::Test
{
protected:
    void Favorite(const std::string& relative, const std::string& address)
    {
        WriteBytes(folder / relative, "[InternetShortcut]\r\nURL=" + address + "\r\n");
    }

    // Rebuilds the one model the fixture holds, so a second call within a test also shows whether
    // the earlier contents were dropped.
    std::vector<std::string> Built()
    {
        menu.BuildFavoritesMenu(folder.Path().string());
        std::vector<std::string> lines;
        Describe(menu.Items(), "", lines);
        return lines;
    }

    // These stay in the menu even with no favorites. Favorites number from 3589, and 3588 belongs
    // to neither group.
    const std::vector<std::string> fixedItems{"-", "添加到收藏夹:3585", "整理收藏夹里:3586",
                                              "刷新:3587", "-"};
    TempFolder folder;
    FavoritesMenuModel menu;
};

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& rest)
{
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

TEST_F(FavoritesMenuTest, OrdersFavoritesIgnoringCaseAndNumbersThemInThatOrder)
{
    Favorite("b.url", "http://b/");
    Favorite("A.url", "http://a/");
    Favorite("c.url", "http://c/");

    EXPECT_EQ(Built(), Joined(fixedItems, {"A:3589", "b:3590", "c:3591"}));
    EXPECT_EQ(menu.Addresses(), (std::vector<std::string>{"http://a/", "http://b/", "http://c/"}));
}

TEST_F(FavoritesMenuTest, SubfoldersComeFirstAndNumberAfterTheirParentsFavorites)
{
    Favorite("top.url", "http://top/");
    Favorite("zeta/z1.url", "http://z1/");
    Favorite("Alpha/a2.url", "http://a2/");
    Favorite("Alpha/A1.url", "http://a1/");
    Favorite("Alpha/inner/deep.url", "http://deep/");

    // Display order and numbering differ. Popups stand above a folder's own favorites, but those
    // favorites are numbered first: top gets 3589, then Alpha's A1 and a2 get 3590 and 3591, then
    // its subfolder's deep 3592, and zeta's z1 3593. The address list follows the numbers, so id
    // minus 3589 is the index.
    const std::vector<std::string> expected = Joined(
        {"[Alpha]", "  [inner]", "    deep:3592", "  A1:3590", "  a2:3591", "[zeta]", "  z1:3593"},
        Joined(fixedItems, {"top:3589"}));
    EXPECT_EQ(Built(), expected);
    EXPECT_EQ(menu.Addresses(), (std::vector<std::string>{"http://top/", "http://a1/", "http://a2/",
                                                          "http://deep/", "http://z1/"}));
}

TEST_F(FavoritesMenuTest, FoldersWithoutFavoritesGetNoPopup)
{
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "only-folders/inner/innermost");
    // A file that is no favorite must not keep its folders alive: inner gets no popup, and so
    // neither does only-folders.
    WriteBytes(folder / "only-folders/inner/notes.txt", "not a favorite");

    EXPECT_EQ(Built(), fixedItems);
    EXPECT_TRUE(menu.Addresses().empty());
}

TEST_F(FavoritesMenuTest, TakesOnlyVisibleLowerCaseUrlFiles)
{
    Favorite("Shout.URL", "http://shout/");
    Favorite(".hidden.url", "http://hidden/");
    Favorite("page.htm", "http://page/");
    // The name fits the pattern, but it is a folder, and an empty one gives no popup either.
    fs::create_directories(folder / "folder.url");
    Favorite("kept.url", "http://kept/");

    EXPECT_EQ(Built(), Joined(fixedItems, {"kept:3589"}));
}

TEST_F(FavoritesMenuTest, MissingFolderLeavesOnlyTheFixedItems)
{
    menu.BuildFavoritesMenu((folder / "absent").string());
    std::vector<std::string> lines;
    Describe(menu.Items(), "", lines);
    EXPECT_EQ(lines, fixedItems);

    menu.BuildFavoritesMenu("");
    EXPECT_EQ(menu.Items().size(), 5u);
}

TEST_F(FavoritesMenuTest, RebuildStartsAfresh)
{
    Favorite("one.url", "http://one/");
    Built();
    // If the old address survived the rebuild, two.url would be numbered 3590 instead of 3589.
    fs::remove(folder / "one.url");
    Favorite("two.url", "http://two/");

    EXPECT_EQ(Built(), Joined(fixedItems, {"two:3589"}));
    EXPECT_EQ(menu.Addresses(), (std::vector<std::string>{"http://two/"}));
}

TEST_F(FavoritesMenuTest, LinkBackToAnOpenFolderIsNotReadAgain)
{
    Favorite("loop/inside.url", "http://inside/");
    // The link points at the root, which is still being read when loop is reached. Following it
    // would recurse without end; skipped, it leaves no popup behind.
    fs::create_directory_symlink(folder.Path(), folder / "loop/back");

    EXPECT_EQ(Built(), Joined({"[loop]", "  inside:3589"}, fixedItems));
}

TEST_F(FavoritesMenuTest, OnlyIdsUpTo4095AnswerWithAnAddress)
{
    // Padding to three digits makes name order equal number order: f002 sorts before f010, whereas
    // f10 would sort before f2. Favorite i therefore gets id 3589 + i.
    for (int i = 0; i < 510; ++i)
        Favorite("f" +
                     std::string(i < 10    ? "00"
                                 : i < 100 ? "0"
                                           : "") +
                     std::to_string(i) + ".url",
                 "http://f" + std::to_string(i) + "/");
    Built();
    ASSERT_EQ(menu.Addresses().size(), 510u);
    EXPECT_EQ(menu.Items().back().CommandId, 3589 + 509);

    std::string address;
    EXPECT_EQ(menu.AddressFor(3589, address), 1);
    EXPECT_EQ(address, "http://f0/");
    // 4095 - 3589 = 506, the last index that answers. The menu itself numbers on to 4098, but ids
    // from 4096 up get 0.
    EXPECT_EQ(menu.AddressFor(4095, address), 1);
    EXPECT_EQ(address, "http://f506/");
    EXPECT_EQ(menu.AddressFor(4096, address), 0);
    EXPECT_EQ(menu.AddressFor(3588, address), 0);
}

TEST(FavoriteNameOrder, ComparesGbkCharactersAndFoldsAsciiCase)
{
    struct Case
    {
        std::string first;
        std::string second;
        int sign;
    };
    // "_" lies between the upper and lower case letters, so "Z" sorting after it shows that
    // folding goes to lower case. "啊" before "中" is GBK order; by Unicode code point they would be
    // the other way round.
    const Case cases[] = {
        {"A", "b", -1}, {"b", "A", 1},   {"abc", "ABC", 0}, {"ab", "abc", -1},     {"_", "a", -1},
        {"Z", "_", 1},  {"z", "中", -1}, {"啊", "中", -1},  {"收藏", "收藏a", -1}, {"", "", 0},
    };
    for (const Case& c : cases) {
        const int order = FolderEntries::CompareIgnoringCase(c.first, c.second);
        // Reduces the result to -1, 0 or 1, because only its sign matters.
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.first << " vs " << c.second;
    }
}

class InternetShortcutTest : public ::testing::Test
{
protected:
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    TempFolder folder;
};

TEST_F(InternetShortcutTest, WritesExactlyTheSectionAndTheAddress)
{
    ASSERT_EQ(InternetShortcut::Write(Path("x.url"), "http://demo/item.htm?id=1"), 1);
    EXPECT_EQ(FileBytes(folder / "x.url"), "[InternetShortcut]\r\nURL=http://demo/item.htm?id=1");

    // The second address is shorter, so leftovers of the first file would show if it were not
    // truncated.
    ASSERT_EQ(InternetShortcut::Write(Path("x.url"), "http://b/"), 1);
    EXPECT_EQ(FileBytes(folder / "x.url"), "[InternetShortcut]\r\nURL=http://b/");

    EXPECT_EQ(InternetShortcut::Write(Path("absent/x.url"), "http://c/"), 0);
}

TEST_F(InternetShortcutTest, MenuReadsTheUrlValueOfTheSection)
{
    struct Case
    {
        const char* content;
        const char* address;
    };
    // Section and key match in any case, blanks around the value and enclosing quotes go, and
    // BASEURL or a URL key in another section does not count. Without a match the address is
    // empty.
    const Case cases[] = {
        {"[InternetShortcut]\r\nURL=http://a/", "http://a/"},
        {"[DEFAULT]\r\nBASEURL=http://base/\r\n[InternetShortcut]\r\nURL=http://a/\r\nModified=1",
         "http://a/"},
        {"[internetshortcut]\nurl = http://a/  \n", "http://a/"},
        {"[Other]\r\nURL=http://other/\r\n", ""},
        {"[InternetShortcut]\r\nIconIndex=1\r\n", ""},
        {"[InternetShortcut]\r\nURL=\"http://q/\"\r\n", "http://q/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        WriteBytes(folder / "m.url", c.content);
        EXPECT_EQ(InternetShortcut::ReadMenuAddress(Path("m.url")), c.address) << c.content;
    }
    EXPECT_EQ(InternetShortcut::ReadMenuAddress(Path("absent.url")), "");
}

TEST_F(InternetShortcutTest, MenuAddressIsCutAt2047Bytes)
{
    const std::string longAddress = "http://a/" + std::string(3000, 'x');
    InternetShortcut::Write(Path("long.url"), longAddress);
    // The prefix takes 9 bytes, so 2038 of the 3000 x remain.
    EXPECT_EQ(InternetShortcut::ReadMenuAddress(Path("long.url")), longAddress.substr(0, 2047));
}

TEST_F(InternetShortcutTest, TreeReadsFromUrlUpToModified)
{
    struct Case
    {
        const char* content;
        int result;
        const char* address;
    };
    // This reader searches the text for "URL=" in exactly that case and takes what follows up to
    // "Modified" or the end of the file. Line breaks and later keys such as IconIndex therefore
    // stay in the address.
    const Case cases[] = {
        {"[InternetShortcut]\r\nURL=http://a/", 1, "http://a/"},
        {"[InternetShortcut]\r\nURL=http://a/\r\nModified=A0B1", 1, "http://a/\r\n"},
        {"[InternetShortcut]\r\nURL=http://a/\r\nIconIndex=0\r\n", 1,
         "http://a/\r\nIconIndex=0\r\n"},
        {"[InternetShortcut]\r\nurl=http://a/", 0, ""},
    };
    for (const Case& c : cases) {
        WriteBytes(folder / "t.url", c.content);
        // A preset value shows that a failed search clears the address rather than leaving it.
        std::string address = "stale";
        EXPECT_EQ(InternetShortcut::ReadTreeAddress(Path("t.url"), address), c.result) << c.content;
        EXPECT_EQ(address, c.address) << c.content;
    }
    std::string address;
    // -1 tells a file that cannot be read from one without an address, which gives 0.
    EXPECT_EQ(InternetShortcut::ReadTreeAddress(Path("absent.url"), address), -1);
}

TEST_F(InternetShortcutTest, WrittenShortcutReadsBackBothWays)
{
    // The two bytes outside ASCII must survive both readers unchanged.
    const std::string address = "http://item.demo/item.htm?id=7&\xD6\xD0";
    InternetShortcut::Write(Path("w.url"), address);
    std::string fromTree;
    EXPECT_EQ(InternetShortcut::ReadTreeAddress(Path("w.url"), fromTree), 1);
    EXPECT_EQ(fromTree, address);
    EXPECT_EQ(InternetShortcut::ReadMenuAddress(Path("w.url")), address);
}

TEST(FavoriteNameTest, RefusesNamesThatAreNoPlainFileName)
{
    // A single dot is fine, but ".." is refused even inside a name, as are control characters such
    // as tab and 0x7F.
    const std::pair<std::string, int> cases[] = {
        {"淘宝网 - 宝贝", 1}, {"a.b", 1}, {"", 0},        {"a/b", 0},
        {"a\\b", 0},          {"..", 0},  {"x..y", 0},    {"tab\there", 0},
        {"a:b", 0},           {"a*b", 0}, {"a?b", 0},     {"a\"b", 0},
        {"a<b>", 0},          {"a|b", 0}, {"del\x7f", 0},
    };
    for (const auto& [name, usable] : cases)
        EXPECT_EQ(FavoriteName::IsUsable(name), usable) << name;
    EXPECT_EQ(FavoriteName::ShortcutPath("/f", "page"), "/f/page.url");
    EXPECT_EQ(FavoriteName::ShortcutPath("/f/", "page"), "/f/page.url");
}

// The variables are the test's own and as they were afterwards, whatever the machine set.
class FavoritesFolderTest : public ::testing::Test
{
protected:
    const ScopedVariable home{"HOME", "/home/seller"};
    const ScopedVariable userProfile{"USERPROFILE", std::nullopt};
    const ScopedVariable folder{"KELVO_TEST_DIR", "/data"};
    const ScopedVariable unset{"KELVO_TEST_UNSET", std::nullopt};
    MemoryProfile profile;
};

TEST_F(FavoritesFolderTest, DefaultsToFavoritesInTheHomeFolder)
{
    EXPECT_EQ(FavoritesFolder::Locate(profile), "/home/seller/Favorites");
    ::unsetenv("HOME");
    ::unsetenv("USERPROFILE");
    // With neither variable set the answer is empty, not a "/Favorites" at the root.
    EXPECT_EQ(FavoritesFolder::Locate(profile), "");
}

TEST_F(FavoritesFolderTest, ExpandsTheStoredFolder)
{
    // Three notations are expanded. A name that is not set stays as written, and so do a "%" or
    // "$" that introduce no name.
    const std::pair<std::string, std::string> cases[] = {
        {"%KELVO_TEST_DIR%/fav", "/data/fav"},
        {"${KELVO_TEST_DIR}/fav", "/data/fav"},
        {"$KELVO_TEST_DIR/fav", "/data/fav"},
        {"$HOME/收藏", "/home/seller/收藏"},
        {"%KELVO_TEST_UNSET%/fav", "%KELVO_TEST_UNSET%/fav"},
        {"$KELVO_TEST_UNSET/fav", "$KELVO_TEST_UNSET/fav"},
        {"/plain/100%/$", "/plain/100%/$"},
    };
    for (const auto& [stored, expanded] : cases) {
        profile.WriteString("Settings", "Favorites folder", stored);
        EXPECT_EQ(FavoritesFolder::Locate(profile), expanded) << stored;
    }
}

TEST(FolderTreeListingTest, ListsFoldersThenFilesAndKnowsWhichFoldersExpand)
{
    TempFolder folder;
    WriteBytes(folder / "b.url", "x");
    WriteBytes(folder / "A.txt", "x");
    // Hidden files do not count, so Zeta must look empty below.
    WriteBytes(folder / "Zeta/.hidden", "x");
    fs::create_directories(folder / "alpha/inner");
    fs::create_directories(folder / "empty");

    FolderTreeListing listing;
    ASSERT_EQ(listing.Read(folder.Path().string(), true), 1);
    // Case is ignored here too; by bytes, Zeta would come first.
    EXPECT_EQ(listing.Folders, (std::vector<std::string>{"alpha", "empty", "Zeta"}));
    EXPECT_EQ(listing.Files, (std::vector<std::string>{"A.txt", "b.url"}));
    // Reads into the same object, so the files of the previous call must be gone.
    ASSERT_EQ(listing.Read(folder.Path().string(), false), 1);
    EXPECT_TRUE(listing.Files.empty());
    EXPECT_EQ(listing.Read((folder / "absent").string(), true), 0);

    // The flag says whether files count: alpha qualifies through its subfolder alone, while Zeta
    // fails even with files allowed.
    EXPECT_TRUE(FolderTreeListing::HasEntries((folder / "alpha").string(), false));
    EXPECT_FALSE(FolderTreeListing::HasEntries((folder / "empty").string(), true));
    EXPECT_FALSE(FolderTreeListing::HasEntries((folder / "Zeta").string(), true));
    EXPECT_TRUE(FolderTreeListing::HasEntries(folder.Path().string(), false));
}

} // namespace
