/*
 * Pins down how picture names and addresses taken from item pages turn into files, folders and
 * package fields. Names are first reduced to one file name, then MainPictureFile and
 * DescriptionPictureScan build paths from them below the folders of a PackageLayout. The scan
 * tests rely on DescriptionPictureScan keeping its progress between calls, so one scan object
 * serves one description from first picture to last. The search tests check both sources of a main
 * picture, the description and the zoom link. Tests that touch the disk work inside a TempFolder,
 * and a FixedClock makes the time-stamped folder predictable.
 */
#include "FixedClock.h"
#include "PackageTestFiles.h"
#include "TempFolder.h"

#include "extract/MainPictureSearch.h"
#include "package/DescriptionPictureScan.h"
#include "package/LocalClock.h"
#include "package/MainPictureFile.h"
#include "package/PackageLayout.h"
#include "package/PackageRowBuilder.h"
#include "platform/MarketSettings.h"
#include "platform/SafeFileName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace PackageTestFiles;
namespace fs = std::filesystem;

namespace {

// Pairs a raw picture name with the exact file name it must become; both are byte strings, since
// names may hold GBK text.
struct NameCase
{
    // Becomes part of the test's name, so it has to be unique in the list and made of letters,
    // digits or underscores, as GoogleTest demands.
    const char* label;
    std::string name;
    std::string safe;
};

std::vector<NameCase> HostileNames()
{
    const std::string chinese = Gbk("图");
    std::string manyChinese;
    for (int i = 0; i < 100; ++i)
        manyChinese += chinese;
    std::string chineseCut;
    for (int i = 0; i < 57; ++i)
        chineseCut += chinese;
    // Each slash, backslash, colon or control byte turns into one underscore. Dots stay inside a
    // longer name, but a name that is just "." or ".." loses them because those name folders.
    // Shortening takes bytes from the stem and keeps the extension: 300 letters plus ".jpg" come
    // out as 116 + 4 = 120 bytes.
    return {
        {"ParentSlash", "../../evil.jpg", ".._.._evil.jpg"},
        {"ParentBackslash", "..\\..\\evil.jpg", ".._.._evil.jpg"},
        {"Absolute", "/etc/passwd", "_etc_passwd"},
        {"Drive", "C:evil.jpg", "C_evil.jpg"},
        {"Dot", ".", "_"},
        {"DotDot", "..", "__"},
        {"Empty", "", ""},
        {"Control", std::string("x\x01\ny\x7f.jpg"), "x__y_.jpg"},
        {"Long", std::string(300, 'a') + ".jpg", std::string(116, 'a') + ".jpg"},
        // The cut never splits a character: 1 + 57 * 2 bytes fit in 116, one more would not.
        {"LongChinese", "a" + manyChinese + ".jpg", "a" + chineseCut + ".jpg"},
        // A backslash byte that is the second half of a character is no separator.
        {"SecondByteBackslash", "\x95\x5c.jpg", "\x95\x5c.jpg"},
        {"Plain", "T1x.jpg", "T1x.jpg"},
    };
}

class HostileNameTest : public testing::TestWithParam<NameCase>
{
};

} // namespace

TEST_P(HostileNameTest, BecomesOneSafeComponent)
{
    const NameCase& c = GetParam();
    const std::string safe = SafeFileName::Component(c.name);
    EXPECT_EQ(c.safe, safe);
    EXPECT_LE(safe.size(), SafeFileName::MaxBytes);
    // Cleaning a cleaned name must change nothing, so a name that passes through twice still
    // points at the same file.
    EXPECT_EQ(safe, SafeFileName::Component(safe));
}

// Runs both ways a picture reaches the disk with the same difficult name, then walks the folder
// tree to see where the files really ended up.
TEST_P(HostileNameTest, WritesNothingOutsideThePackageFolders)
{
    TempFolder base;
    const PackageLayout layout(base.Path().string());
    layout.PrepareFolders();
    const MainPictureFile picture = MainPictureFile::Locate(layout, "1.csv", GetParam().name);
    ASSERT_EQ(1, picture.PrepareFolder());
    WriteBytes(picture.DownloadPath, "main");
    picture.StoreAsTbi();
    const std::string descFolder = layout.DescriptionPictureFolder(FixedClock().Now());
    ASSERT_TRUE(PackageLayout::EnsureDirectory(descFolder));
    WriteBytes(DescriptionPictureScan::TargetPath(descFolder, GetParam().name), "description");

    // canonical resolves links and dot parts and throws if the path does not exist, so both
    // folders must have been created above before they can be compared.
    const fs::path mainFolder = fs::canonical(base / "output" / "1");
    const fs::path imageFolder = fs::canonical(descFolder);
    for (const auto& entry : fs::recursive_directory_iterator(base.Path())) {
        if (!entry.is_regular_file())
            continue;
        // The parent is resolved as well: a separator left in a name would put the file into
        // another folder and show up here as a different parent.
        const fs::path parent = fs::canonical(entry.path().parent_path());
        EXPECT_TRUE(parent == mainFolder || parent == imageFolder) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest, testing::ValuesIn(HostileNames()),
                         [](const testing::TestParamInfo<NameCase>& info) {
                             return info.param.label;
                         });

// Only paths are computed here, so "/work" need not exist. The list name "2.csv" loses its
// extension to give the folder "output/2", and the package field carries the picture's stem
// without any extension.
TEST(MainPictureFileTest, StoredUnderItsStemWithTbiInThePackagesFolder)
{
    const PackageLayout layout("/work");
    const MainPictureFile picture = MainPictureFile::Locate(layout, "2.csv", "T1x.jpg");
    EXPECT_EQ("/work/output/2", picture.Folder);
    EXPECT_EQ("/work/output/2/T1x.jpg", picture.DownloadPath);
    EXPECT_EQ("/work/output/2/T1x.tbi", picture.TbiPath);
    EXPECT_EQ("T1x:0:0:;", PackageRowBuilder::PictureField(picture.SafeName));
}

// The extension is cut by length, not at the dot: "x.jpeg" less four characters is "x.", and
// adding ".tbi" gives "x..tbi". The file name and the package field have to be cut alike, or the
// package would refer to a picture that is not there.
TEST(MainPictureFileTest, FiveLetterExtensionLosesOnlyFourCharacters)
{
    const MainPictureFile picture = MainPictureFile::Locate(PackageLayout("/w"), "1.csv", "x.jpeg");
    EXPECT_EQ("/w/output/1/x..tbi", picture.TbiPath);
    EXPECT_EQ("x.:0:0:;", PackageRowBuilder::PictureField(picture.SafeName));
}

TEST(MainPictureFileTest, StoreAsTbiRenamesOrDropsAFreshCopyOfAStoredPicture)
{
    TempFolder base;
    const MainPictureFile picture =
        MainPictureFile::Locate(PackageLayout(base.Path().string()), "1.csv", "p.jpg");
    fs::create_directories(picture.Folder);
    EXPECT_EQ(0, picture.StoreAsTbi()); // nothing was downloaded

    WriteBytes(picture.DownloadPath, "first");
    EXPECT_EQ(1, picture.StoreAsTbi());
    EXPECT_EQ("first", FileBytes(picture.TbiPath));
    EXPECT_FALSE(fs::exists(picture.DownloadPath));

    // A picture that is already stored wins over a later download: the call still reports 1, the
    // stored bytes stay "first", and the new copy is removed.
    WriteBytes(picture.DownloadPath, "second");
    EXPECT_EQ(1, picture.StoreAsTbi());
    EXPECT_EQ("first", FileBytes(picture.TbiPath));
    EXPECT_FALSE(fs::exists(picture.DownloadPath));
}

namespace {

// Collects the addresses in the order the scan reports them, which is not the order of the text.
// The scan has to live outside the loop, since it remembers how far it has come.
std::vector<std::string> AllAddresses(const std::string& description)
{
    DescriptionPictureScan scan;
    DescriptionPicture picture;
    std::vector<std::string> found;
    while (scan.FindNext(description, picture))
        found.push_back(picture.Address);
    return found;
}

} // namespace

// The first ".jpg" ends at "c.jpg", but the address goes on with "_310x310.jpg". Stopping early
// would download another picture and leave the suffix behind in the text.
TEST(DescriptionPictureScanTest, ThumbnailSuffixIsPassedToTheRealEnd)
{
    DescriptionPictureScan scan;
    DescriptionPicture picture;
    ASSERT_EQ(1, scan.FindNext("<img src=\"http://p.test/a/c.jpg_310x310.jpg\">", picture));
    EXPECT_EQ("http://p.test/a/c.jpg_310x310.jpg", picture.Address);
    EXPECT_EQ("c.jpg_310x310.jpg", picture.Name);
}

// The scan looks for one extension after another, so 4.jpg comes first although it stands last in
// the text, and 1.JPG comes last although it stands first.
TEST(DescriptionPictureScanTest, ExtensionsAreTakenInTableOrderUpperCaseLast)
{
    const std::string description =
        "<img src=\"http://p.test/1.JPG\"><img src=\"http://p.test/2.gif\">"
        "<img src=\"http://p.test/3.jpeg\"><img src=\"http://p.test/4.jpg\">";
    EXPECT_EQ((std::vector<std::string>{"http://p.test/4.jpg", "http://p.test/2.gif",
                                        "http://p.test/3.jpeg", "http://p.test/1.JPG"}),
              AllAddresses(description));
}

TEST(DescriptionPictureScanTest, LocalAddressesAndAltTextsArePassedOver)
{
    const std::string description =
        "<img alt=\"photo.jpg\" src=\"file:///w/image/1/a.jpg\"><img src=\"http://p.test/b.png\">";
    EXPECT_EQ((std::vector<std::string>{"http://p.test/b.png"}), AllAddresses(description));
}

// The name is 404 bytes long, so the 300 kept bytes are 296 letters and ".jpg"; the server part in
// front is lost.
TEST(DescriptionPictureScanTest, AddressStartsAtMost300BytesBeforeItsEnd)
{
    const std::string longName = std::string(400, 'a') + ".jpg";
    const std::vector<std::string> found = AllAddresses("http://p.test/" + longName);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(longName.substr(longName.size() - 300), found[0]);
}

TEST(DescriptionPictureScanTest, SameAddressThreeTimesIsOneDownloadAndThreeReplacements)
{
    std::string description = "<img src=\"http://p.test/x.jpg\"><a href=\"http://p.test/x.jpg\">"
                              "<img src=\"http://p.test/y.png\"><img src=\"http://p.test/x.jpg\">";
    DescriptionPictureScan scan;
    DescriptionPicture picture;
    ASSERT_EQ(1, scan.FindNext(description, picture));
    EXPECT_EQ("http://p.test/x.jpg", picture.Address);

    // The return value counts replaced places, not pictures: two image tags and one link share the
    // address, while y.png stays untouched.
    EXPECT_EQ(3, scan.PointAtLocalCopy(description, picture, "/w/image/20240131235905/x.jpg"));
    EXPECT_EQ("<img src=\"file:///w/image/20240131235905/x.jpg\">"
              "<a href=\"file:///w/image/20240131235905/x.jpg\">"
              "<img src=\"http://p.test/y.png\"><img src=\"file:///w/image/20240131235905/x.jpg\">",
              description);

    // The local copies still end in ".jpg", yet the same scan must not report them again; it moves
    // on to y.png and then returns 0.
    ASSERT_EQ(1, scan.FindNext(description, picture));
    EXPECT_EQ("http://p.test/y.png", picture.Address);
    EXPECT_EQ(0, scan.FindNext(description, picture));
}

TEST(DescriptionPictureScanTest, FolderIsNamedByLocalTimeInsideImage)
{
    TempFolder base;
    const std::string folder =
        PackageLayout(base.Path().string()).DescriptionPictureFolder(FixedClock().Now());
    // A base of "." has to come out as the full working folder without a "./" part, because the
    // path ends up in a file address inside the description.
    EXPECT_EQ((base / "image" / FixedClock::Stamp).string(), folder);
    // The product's base is the working folder, "."; the address in the description is clean.
    EXPECT_EQ((std::filesystem::current_path() / "image" / FixedClock::Stamp).string(),
              PackageLayout(".").DescriptionPictureFolder(FixedClock().Now()));
    EXPECT_EQ(Gbk("file:///w/图/a.jpg"), DescriptionPictureScan::LocalFileAddress("/w/图/a.jpg"));
}

// Both outputs start with old values to show that they are overwritten. The extension is matched
// without regard to case, the address keeps its spelling, and ".jpeg" counts too.
TEST(MainPictureSearchTest, PictureFromDescriptionTakesTheFirstJpgInAnyCase)
{
    std::string address = "old";
    std::string name = "old.jpg";
    EXPECT_EQ(1, MainPictureSearch::PictureFromDescription(
                     "<p><IMG SRC=\"http://p.test/i/Main.JPG\" width=1></p>", address, name));
    EXPECT_EQ("http://p.test/i/Main.JPG", address);
    EXPECT_EQ("Main.JPG", name);

    EXPECT_EQ(1, MainPictureSearch::PictureFromDescription("<img src=\"http://p.test/k.jpeg\">",
                                                           address, name));
    EXPECT_EQ("http://p.test/k.jpeg", address);
    EXPECT_EQ("k.jpeg", name);
}

// A png is not accepted as main picture. The outputs are cleared even though the result is 0,
// otherwise an item without a picture would inherit the one before it.
TEST(MainPictureSearchTest, NoPictureInTheDescriptionLeavesNothingOfTheLastItem)
{
    std::string address = "http://p.test/last.jpg";
    std::string name = "last.jpg";
    EXPECT_EQ(0, MainPictureSearch::PictureFromDescription("<img src=\"a.png\">", address, name));
    EXPECT_EQ("", address);
    EXPECT_EQ("", name);
}

// The number before the first "%2F" selects the server, padded to two digits in the host name but
// not in the path: 1 gives "img01" and "i1", 12 gives "img12" and "i12".
TEST(MainPictureSearchTest, ZoomLinkGivesTheFullSizePictureOnItsServer)
{
    MarketSettings market;
    market.PictureHostPattern = "img{n}.pictures.test";
    std::string address = "http://zoom.test/page";
    std::string name;
    EXPECT_EQ(1, MainPictureSearch::PictureFromZoomLink(
                     "<a id=\"denali:zoomInLink\" href=\"/zoom?pic=/1%2FT1x.jpg&title=t\">", market,
                     address, name));
    EXPECT_EQ("http://img01.pictures.test/bao/uploaded/i1/T1x.jpg", address);
    EXPECT_EQ("T1x.jpg", name);

    // Further "%2F" parts become slashes in the address, while the name keeps them encoded, so it
    // still holds no separator.
    EXPECT_EQ(1, MainPictureSearch::PictureFromZoomLink(
                     "denali:zoomInLink ?pic=/12%2Fa%2FT2.jpg&title=", market, address, name));
    EXPECT_EQ("http://img12.pictures.test/bao/uploaded/i12/a/T2.jpg", address);
    EXPECT_EQ("a%2FT2.jpg", name);

    // Both the "&title=" that ends the picture and the link's marker are required; with either one
    // absent the result is 0.
    EXPECT_EQ(0, MainPictureSearch::PictureFromZoomLink("denali:zoomInLink ?pic=/1%2FT.jpg", market,
                                                        address, name));
    EXPECT_EQ(0, MainPictureSearch::PictureFromZoomLink("?pic=/1%2FT.jpg&title=x", market, address,
                                                        name));
}
