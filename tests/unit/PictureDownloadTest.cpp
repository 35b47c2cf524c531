// The picture rules of the item download against the local demo marketplace: the description's
// pictures stored one by one and the description pointed at the copies, and the main picture
// found through the zoom page or the description, every picture a real file of its kind.

#include "DemoMarketFixture.h"
#include "FileBytes.h"
#include "RecordingTiming.h"
#include "TempFolder.h"

#include "extract/CItemPageParser.h"
#include "extract/MainPictureSearch.h"
#include "package/DescriptionPictureScan.h"
#include "package/ZoomPageFetch.h"
#include "platform/CodePage.h"
#include "platform/InternetSession.h"
#include "platform/PageFetcher.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct StoredPicture
{
    std::string Name;
    int Replaced = 0; // occurrences of its address pointed at the copy
};

bool operator==(const StoredPicture& a, const StoredPicture& b)
{
    return a.Name == b.Name && a.Replaced == b.Replaced;
}

std::ostream& operator<<(std::ostream& out, const StoredPicture& picture)
{
    return out << picture.Name << " x" << picture.Replaced;
}

// "jpeg" or "png" when the bytes begin and end as such a file does, "" otherwise.
std::string PictureKind(const std::string& bytes)
{
    if (bytes.rfind("\xFF\xD8\xFF", 0) == 0 && bytes.size() > 4 &&
        bytes.compare(bytes.size() - 2, 2, "\xFF\xD9") == 0)
        return "jpeg";
    if (bytes.rfind("\x89PNG\r\n\x1A\n", 0) == 0 && bytes.size() > 12 &&
        bytes.compare(bytes.size() - 8, 4, "IEND") == 0)
        return "png";
    return "";
}

// The kind of picture a file name promises, in either case and after a thumbnail suffix.
std::string PromisedKind(const std::string& name)
{
    std::string lower;
    for (const char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".png") == 0 ? "png" : "jpeg";
}

std::string FileName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// What a browser holds of a description document, a script line "var desc='...';": its text is
// the body's markup as it stands, and the body's text has entities decoded and the line end
// dropped. The download keeps the description in between, read as its rules say.
std::string ReadDescription(const std::string& document)
{
    std::string text;
    for (size_t at = 0; at < document.size();) {
        bool decoded = false;
        for (const auto& [entity, character] :
             {std::pair<std::string, char>{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}}) {
            if (document.compare(at, entity.size(), entity) == 0) {
                text += character;
                at += entity.size();
                decoded = true;
                break;
            }
        }
        if (!decoded)
            text += document[at++];
    }
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    size_t escapes = 0;
    for (size_t at = document.find("&lt;"); at != std::string::npos;
         at = document.find("&lt;", at + 1))
        ++escapes;
    const bool fromText = document.find("&lt;") < 500 && escapes > 3;
    return fromText ? text.substr(10, text.size() - 12) : document.substr(10, document.size() - 13);
}

class PictureDownloadTest : public DemoMarketFixture
{
protected:
    void SetUp() override
    {
        DemoMarketFixture::SetUp();
        net.Proxy = ProxyAddress();
        net.ReadWindow = std::chrono::milliseconds(30);
    }

    DemoListing Listing(int id, bool mall) const
    {
        DemoListing listing;
        EXPECT_EQ(ServedPages().Listing(id, mall, listing), 1) << id;
        return listing;
    }

    std::string Fetch(const std::string& address, const std::string& marker)
    {
        std::string page;
        EXPECT_EQ(PageFetcher::FetchPageUntil(net, timing, page, address, marker), 1) << address;
        return page;
    }

    std::string Description(const DemoListing& listing)
    {
        const std::string address =
            "http:" + ListingAddresses(MarketSettings()).DescriptionAddress(listing);
        return ReadDescription(Fetch(address, "';"));
    }

    // The description-picture loop of the download: each picture stored in the folder, then
    // every occurrence of its address pointed at the copy.
    std::vector<StoredPicture> StoreDescriptionPictures(std::string& description,
                                                        const fs::path& folder)
    {
        std::vector<StoredPicture> stored;
        DescriptionPictureScan scan;
        DescriptionPicture picture;
        while (scan.FindNext(description, picture)) {
            const std::string path = DescriptionPictureScan::TargetPath(folder, picture.Name);
            EXPECT_EQ(PageFetcher::DownloadToFile(net, timing, picture.Address, path),
                      TransferFailure::None)
                << picture.Address;
            stored.push_back({picture.Name, scan.PointAtLocalCopy(description, picture, path)});
        }
        return stored;
    }

    // Stores the picture at address under name and tells what kind of file arrived.
    std::string DownloadedKind(const std::string& address, const std::string& name)
    {
        const fs::path path = folder / name;
        EXPECT_EQ(PageFetcher::DownloadToFile(net, timing, address, path.string()),
                  TransferFailure::None)
            << address;
        return PictureKind(FileBytes(path));
    }

    NetworkContext net;
    RecordingTiming timing;
    TempFolder folder;
};

struct DescriptionCase
{
    int Id;
    bool Mall;
    // Indexes into the listing's description pictures, in the order they are stored, with the
    // number of times each address stands in the description.
    std::vector<std::pair<size_t, int>> Stored;
};

TEST_F(PictureDownloadTest, DescriptionPicturesAreStoredOnceEachAndTheDescriptionPointsAtThem)
{
    const DescriptionCase cases[] = {
        // Markup: a picture three times, a thumbnail name, one behind a link with an alt text
        // (never taken), ".png", and an upper-case ".JPG" last of all.
        {1001, false, {{0, 3}, {1, 1}, {4, 1}, {6, 1}}},
        // Escaped markup: a picture twice, a thumbnail name, and ".PNG" after every ".jpg".
        {1002, false, {{0, 2}, {3, 1}, {2, 1}}},
        // The mall's escaped description: ".jpg" before ".JPG" whatever their order.
        {2002, true, {{1, 1}, {0, 1}}},
    };
    const ListingAddresses addresses{MarketSettings()};
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.Id);
        const DemoListing listing = Listing(c.Id, c.Mall);
        std::string description = Description(listing);
        ASSERT_EQ(description.rfind("<p", 0), 0u) << "the description's own markup";
        std::vector<StoredPicture> expected;
        std::set<std::string> storedAddresses;
        for (const auto& [index, occurrences] : c.Stored) {
            const DemoPicture& picture = listing.DescriptionPictures[index];
            expected.push_back({FileName(picture.Path), occurrences});
            storedAddresses.insert(addresses.DescriptionPictureAddress(picture, false));
        }

        const TempFolder pictures;
        EXPECT_EQ(StoreDescriptionPictures(description, pictures.Path()), expected);
        size_t files = 0;
        for (const auto& entry : fs::directory_iterator(pictures.Path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(PictureKind(FileBytes(entry.path())), PromisedKind(name)) << name;
            ++files;
        }
        EXPECT_EQ(files, expected.size());
        for (const DemoPicture& picture : listing.DescriptionPictures) {
            const std::string remote = addresses.DescriptionPictureAddress(picture, false);
            EXPECT_EQ(description.find(remote) == std::string::npos,
                      storedAddresses.count(remote) > 0)
                << remote;
        }
    }
}

struct ZoomCase
{
    int Id;
    bool Mall;
};

TEST_F(PictureDownloadTest, ZoomPageNamesTheFullSizePictureOnItsPictureServer)
{
    const ZoomCase cases[] = {
        {1003, false},
        // A picture in a seller's folder: the name keeps the escaped slash, the address has it.
        {2002, true},
    };
    const MarketSettings market;
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.Id);
        const DemoListing listing = Listing(c.Id, c.Mall);
        const DemoPicture& picture = listing.MainPicture;
        std::string address = "http:" + ListingAddresses(market).ZoomAddress(listing);
        std::string name;
        ASSERT_EQ(ZoomPageFetch::ZoomPagePicture(InternetSession(net), market, address, name), 1);
        EXPECT_EQ(address, "http://" + market.PictureHost(picture.Server) + "/bao/uploaded/i" +
                               picture.Server + "/" + picture.Path);
        std::string escapedPath = picture.Path;
        for (size_t slash = escapedPath.find('/'); slash != std::string::npos;
             slash = escapedPath.find('/', slash))
            escapedPath.replace(slash, 1, "%2F");
        EXPECT_EQ(name, escapedPath);
        EXPECT_EQ(DownloadedKind(address, name), "jpeg");
    }
}

// Only the part of the zoom page up to its link matters, however the network cuts it into reads: a
// page broken off after the link still gives the picture; one that stops or fails before it gives
// nothing and leaves address and name.
TEST_F(PictureDownloadTest, ZoomPageGivesThePictureOnceItsLinkHasArrived)
{
    struct Case
    {
        const char* Name;
        std::string Address;
        int Result;
        std::optional<InternetTimeouts> Timeouts;
    };
    const std::string zoom = "http://item.taobao.com/zoom.htm?id=1003";
    // A page that stops sending before its link is given up after the empty-read limit, or at
    // the receive time-out of a session that has time-outs.
    const InternetTimeouts bounded{std::chrono::milliseconds(1000), 0,
                                   std::chrono::milliseconds(200)};
    const Case cases[] = {
        // In drips of 100 bytes the marker and the link's parts straddle reads.
        {"dripped", zoom + "&demo-fault=drip&demo-ms=1", 1, std::nullopt},
        {"dripped slowly", zoom + "&demo-fault=drip&demo-ms=10", 1, std::nullopt},
        {"cut off after the link", zoom + "&demo-fault=reset", 1, std::nullopt},
        {"stalled after the link", zoom + "&demo-fault=stall", 1, std::nullopt},
        {"stopped before the link", zoom + "&demo-fault=drip&demo-ms=30000", 0, bounded},
        {"stalled before the link", zoom + "&demo-fault=drip&demo-ms=30000", 0, std::nullopt},
        {"no link", "http://item.taobao.com/item.htm?id=1003", 0, std::nullopt},
        {"not found", zoom + "&demo-fault=404", 0, std::nullopt},
        {"refused", zoom + "&demo-fault=refuse", 0, std::nullopt},
    };
    const DemoListing listing = Listing(1003, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string address = c.Address;
        std::string name = "last.jpg";
        EXPECT_EQ(ZoomPageFetch::ZoomPagePicture(InternetSession(net, c.Timeouts), MarketSettings(),
                                                 address, name),
                  c.Result);
        EXPECT_EQ(name, c.Result ? listing.MainPicture.Path : "last.jpg");
        if (!c.Result) {
            EXPECT_EQ(address, c.Address);
        }
    }
}

TEST_F(PictureDownloadTest, PageWithoutABoothTakesTheFirstJpegOfItsDescription)
{
    // The first picture stands in an upper-case tag of an escaped description.
    const DemoListing listing = Listing(1004, false);
    std::string address;
    std::string name;
    ASSERT_EQ(MainPictureSearch::PictureFromDescription(Description(listing), address, name), 1);
    EXPECT_EQ(name, FileName(listing.DescriptionPictures.front().Path));
    EXPECT_EQ(DownloadedKind(address, name), "jpeg");
}

TEST_F(PictureDownloadTest, BoothPictureIsTheThumbnailThePageShows)
{
    const std::string page =
        Fetch("http://item.taobao.com/item.htm?id=1001", CodePage::Utf8ToGbk("描述加载中"));
    std::string address;
    std::string name;
    ASSERT_EQ(CItemPageParser::GetMainPictureName(page, address, name), 1);
    const DemoListing listing = Listing(1001, false);
    EXPECT_EQ(name, listing.MainPicture.Path + listing.BoothSuffix);
    EXPECT_EQ(DownloadedKind("http:" + address, name), "jpeg");
}

} // namespace
