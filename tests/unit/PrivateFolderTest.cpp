/*
 * Checks which folder PrivateFolder::Find picks when it is given a runtime folder and a temporary
 * folder. Each case prepares two fresh folders, names the runtime folder to offer, and states
 * whether that folder, the per-user fallback or nothing must come back. The runtime folder is
 * tried first and the fallback second; a fallback that already exists in an unsuitable form yields
 * an empty string.
 */
#include "TempFolder.h"

#include "platform/PrivateFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Must build the same name as the code under test: a fixed prefix and the numeric user id, so that
// users sharing one temporary folder get separate folders.
std::string OwnFallback(const TempFolder& temp)
{
    return (temp / ("kelvo-" + std::to_string(::getuid()))).string();
}

// The prepare function runs before the search and does its work on the real file system. Its
// return value is the runtime folder to offer, empty for none.
struct FolderCase
{
    const char* name;
    // Sets up the runtime folder (returned) and what lies in the temporary folder.
    std::function<std::string(const TempFolder& runtime, const TempFolder& temp)> prepare;
    // Which folder is found: 'r' the runtime folder, 'f' the fallback, '-' none.
    char found;
};

class PrivateFolderTest : public testing::TestWithParam<FolderCase>
{
};

TEST_P(PrivateFolderTest, OnlyAFolderOfTheUsersOwnThatNoOneElseMayEnterIsUsed)
{
    TempFolder runtime;
    TempFolder temp;
    const std::string runtimeFolder = GetParam().prepare(runtime, temp);

    const std::string found = PrivateFolder::Find(runtimeFolder, temp.Path().string());

    const std::string expected = GetParam().found == 'r'   ? runtimeFolder
                                 : GetParam().found == 'f' ? OwnFallback(temp)
                                                           : std::string();
    EXPECT_EQ(found, expected);
    // In these cases nothing created the fallback beforehand, so Find must have made it. lstat
    // looks at the entry itself and does not follow a link, and the mode must be exactly 0700.
    if (GetParam().found == 'f') {
        struct stat info;
        ASSERT_EQ(::lstat(found.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PrivateFolderTest,
    testing::Values(FolderCase{"PrivateRuntimeFolder",
                               [](const TempFolder& runtime, const TempFolder&) {
                                   return runtime.Path().string();
                               },
                               'r'},
                    FolderCase{"NoRuntimeFolder",
                               [](const TempFolder&, const TempFolder&) { return ""; }, 'f'},
                    FolderCase{"RuntimeFolderOthersMayEnter",
                               [](const TempFolder& runtime, const TempFolder&) {
                                   // Group and others may read and enter with 0755, which is
                                   // enough to turn the folder down although it belongs to the
                                   // user.
                                   fs::permissions(runtime.Path(), fs::perms(0755));
                                   return runtime.Path().string();
                               },
                               'f'},
                    FolderCase{"RuntimeFolderIsALink",
                               [](const TempFolder& runtime, const TempFolder&) {
                                   // The link leads to the user's own private folder, so being a
                                   // link is the only reason left to refuse it.
                                   fs::create_directory_symlink(runtime.Path(), runtime / "link");
                                   return (runtime / "link").string();
                               },
                               'f'},
                    FolderCase{"FallbackThatOthersMayEnter",
                               [](const TempFolder&, const TempFolder& temp) {
                                   fs::create_directory(OwnFallback(temp));
                                   // Set separately because create_directory is subject to the
                                   // umask, which could otherwise take away the very bits this
                                   // case needs.
                                   fs::permissions(OwnFallback(temp), fs::perms(0777));
                                   return "";
                               },
                               '-'},
                    FolderCase{"FallbackIsALinkPlacedByAnother",
                               [](const TempFolder& runtime, const TempFolder& temp) {
                                   // Again the target itself would be acceptable. The link has to
                                   // be refused, and no other folder is tried after the fallback.
                                   fs::create_directory_symlink(runtime.Path(), OwnFallback(temp));
                                   return "";
                               },
                               '-'},
                    FolderCase{"FallbackIsAFile",
                               [](const TempFolder&, const TempFolder& temp) {
                                   // A plain file already occupies the fallback's name, so no
                                   // folder can be made there and the result is empty.
                                   std::ofstream(OwnFallback(temp)) << "x";
                                   return "";
                               },
                               '-'}),
    [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

} // namespace
