/*
 * Runs rename, new folder, move, delete and list against real files, in a tree that SetUp builds
 * afresh for each test. The operations take full paths and answer 1 when done and 0 when refused.
 * Several refusals are followed by a look at the disk, since a refused call must also leave the
 * entry where it was.
 */
#include "shell/FavoritesOrganiser.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FavoritesOrganiserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(folder / "news/daily");
        std::ofstream(folder / "shop.url") << "[InternetShortcut]\r\nURL=http://shop/";
        std::ofstream(folder / "news/paper.url") << "[InternetShortcut]\r\nURL=http://paper/";
    }
    std::string At(const std::string& relative) const { return (folder / relative).string(); }
    bool Exists(const std::string& relative) const { return fs::exists(folder / relative); }

    TempFolder folder;
};

TEST_F(FavoritesOrganiserTest, RenamesOnlyToAFreePlainName)
{
    EXPECT_EQ(FavoritesOrganiser::Rename(At("shop.url"), "store.url"), 1);
    EXPECT_TRUE(Exists("store.url"));
    EXPECT_FALSE(Exists("shop.url"));

    // "news" is taken by a folder, two names hold a separator and would land elsewhere, and the
    // last two are empty or hold a wildcard.
    for (const std::string name : {"news", "../out.url", "a/b.url", "", "x?.url"})
        EXPECT_EQ(FavoritesOrganiser::Rename(At("store.url"), name), 0) << name;
    EXPECT_TRUE(Exists("store.url"));
    EXPECT_EQ(FavoritesOrganiser::Rename(At("absent.url"), "b.url"), 0);
}

TEST_F(FavoritesOrganiserTest, MakesNewFoldersBesideTheOthers)
{
    EXPECT_EQ(FavoritesOrganiser::NewFolder(At("news"), "weekly"), 1);
    EXPECT_TRUE(fs::is_directory(folder / "news/weekly"));
    EXPECT_EQ(FavoritesOrganiser::NewFolder(At("news"), "daily"), 0);
    EXPECT_EQ(FavoritesOrganiser::NewFolder(At(""), ".."), 0);
}

TEST_F(FavoritesOrganiserTest, MovesIntoAFolderButNotOverAnEntryNorIntoItself)
{
    EXPECT_EQ(FavoritesOrganiser::MoveInto(At("shop.url"), At("news/daily")), 1);
    EXPECT_TRUE(Exists("news/daily/shop.url"));

    // Shares its name with news/paper.url, so the move meets a taken name.
    std::ofstream(folder / "paper.url") << "other";
    EXPECT_EQ(FavoritesOrganiser::MoveInto(At("paper.url"), At("news")), 0);
    EXPECT_TRUE(Exists("paper.url"));

    // The target exists and holds no "news", so the refusal comes from its lying inside the folder
    // being moved.
    EXPECT_EQ(FavoritesOrganiser::MoveInto(At("news"), At("news/daily")), 0);
    EXPECT_EQ(FavoritesOrganiser::MoveInto(At("news"), At("news")), 0);
    EXPECT_TRUE(Exists("news/daily/shop.url"));
}

TEST_F(FavoritesOrganiserTest, DeletesFilesAndWholeFolders)
{
    EXPECT_EQ(FavoritesOrganiser::Delete(At("shop.url")), 1);
    EXPECT_EQ(FavoritesOrganiser::Delete(At("news")), 1);
    EXPECT_FALSE(Exists("news"));
    EXPECT_EQ(FavoritesOrganiser::Delete(At("news")), 0);
}

TEST_F(FavoritesOrganiserTest, ListsEveryFolderParentsFirst)
{
    fs::create_directories(folder / "Archive");
    // The link leads back to the root. It is listed as a folder but not entered, or the list would
    // run on through news/up/news/up.
    fs::create_directory_symlink(folder.Path(), folder / "news/up");
    EXPECT_EQ(FavoritesOrganiser::Folders(At("")),
              (std::vector<std::string>{At(""), At("Archive"), At("news"), At("news/daily"),
                                        At("news/up")}));
}

} // namespace
