#pragma once

#include "flow/TransfersAhead.h"
#include "package/DescriptionPictureScan.h"
#include "platform/TransferFailure.h"

#include <functional>
#include <string>

class PackageLayout;
class Timing;
class TransferPool;
struct NetworkContext;

// An item's pictures, fetched side by side before the steps that take them come to them: the
// main picture as soon as the item page names it, the description's pictures as soon as the
// description is there, a few ahead of the step that takes them. Each is fetched into a file of
// its own in the folder it is meant for; the step that takes it gives it its name. A step takes
// the pictures one after another, and finds one that was not fetched ahead fetched then, so
// names, texts and rows are those of a download one picture at a time.
class ItemPicturesAhead
{
public:
    // How many of an item's pictures are fetched at a time.
    static constexpr int Transfers = 4;

    // show: where the attempts of a picture show, on the flow's thread, once its step took it.
    ItemPicturesAhead(const NetworkContext& network, const Timing& waits, TransferPool& pool,
                      std::function<void(const std::string&)> show);

    // Whether a server answers the address: only such addresses are fetched.
    static bool IsWebAddress(const std::string& url);

    // The main picture the booth of the item page names, into its folder of the package.
    void FetchMainPicture(const std::string& pageText, const PackageLayout& layout,
                          const std::string& packageName);
    // The description's pictures, stored into folder, are fetched from now on.
    void BeginDescription(const std::string& folder, const std::string& description);
    // Keeps a few more pictures of the description fetched than its steps took.
    void FetchDescriptionAhead();

    // Starts the download of url into folder unless it is under way; what names it in the
    // attempts' texts.
    void Fetch(const std::string& url, const std::string& folder, const std::string& what);
    // done(failure) once the picture of url, fetched ahead or now, is stored under path (None),
    // or is not: NotStored when it cannot be written here, else why it was not downloaded.
    void Take(const std::string& url, const std::string& path,
              std::function<void(TransferFailure failure)> done);

    // Every picture is cancelled, and none fetched ahead stays behind.
    void Abandon() { m_transfers.Abandon(); }
    TransfersAhead::Clock::duration Spent() const { return m_transfers.Spent(); }

private:
    struct FetchedPicture
    {
        TransferFailure Failure{TransferFailure::None};
        std::string StagedPath;
    };

    const NetworkContext& m_network;
    const Timing& m_waits;
    std::function<void(const std::string&)> m_show;
    TransfersAhead m_transfers;
    // How far the description's pictures have been fetched: a copy of it, with every picture
    // found taken as stored.
    DescriptionPictureScan m_scan;
    std::string m_description;
    std::string m_descFolder;
    unsigned m_stagedFiles{0};
};
