/*
 * Downloads run in a shared pool with their address as the key: Fetch starts one into a numbered
 * temporary file, and Take later claims it by the same address and renames that file to its final
 * path. The main picture needs only the page text. For the description, BeginDescription must come
 * first; each FetchDescriptionAhead call then resumes the scan where the previous one stopped. A
 * result dropped unclaimed has its temporary file deleted by the cleanup passed along with the
 * job.
 */
#include "ItemPicturesAhead.h"

#include "DownloadTexts.h"
#include "MainPictureFile.h"
#include "PackageLayout.h"
#include "extract/CItemPageParser.h"
#include "extract/ItemPageReader.h"
#include "extract/MarkerSearch.h"
#include "flow/AttemptText.h"
#include "platform/CodePage.h"
#include "platform/PageFetcher.h"

#include <filesystem>

ItemPicturesAhead::ItemPicturesAhead(const NetworkContext& network, const Timing& waits,
                                     TransferPool& pool,
                                     std::function<void(const std::string&)> show)
    : m_network(network), m_waits(waits), m_show(std::move(show)), m_transfers(pool, Transfers)
{
}

bool ItemPicturesAhead::IsWebAddress(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void ItemPicturesAhead::FetchMainPicture(const std::string& pageText, const PackageLayout& layout,
                                         const std::string& packageName)
{
    if (ItemPageReader::MainPictureSource(pageText) != ItemPageReader::PictureSource::Booth)
        return;
    std::string address;
    std::string name;
    CItemPageParser::GetMainPictureName(pageText, address, name);
    const MainPictureFile picture = MainPictureFile::Locate(layout, packageName, name);
    const std::string url = ItemPageReader::WithScheme(address);
    // PrepareFolder stands last, so no folder is created when there is nothing to fetch.
    if (address.empty() || picture.DownloadPath.empty() || !IsWebAddress(url) ||
        !picture.PrepareFolder())
        return;
    Fetch(url, picture.Folder, DownloadTexts::MainPicture());
}

void ItemPicturesAhead::BeginDescription(const std::string& folder, const std::string& description)
{
    m_scan = DescriptionPictureScan();
    m_description = description;
    m_descFolder = folder;
}

// The pictures as a download that stores every one of them finds them. Where one cannot be
// stored, its steps find another order and fetch what they find missing themselves.
void ItemPicturesAhead::FetchDescriptionAhead()
{
    DescriptionPicture picture;
    // Up to 8 downloads may wait unclaimed, twice what runs at a time, so a picture taken by its
    // step makes room for another.
    while (m_transfers.Unclaimed() < 2 * Transfers && m_scan.FindNext(m_description, picture)) {
        Fetch(picture.Address, m_descFolder,
              DownloadTexts::DescriptionPicture(picture.ShownName()));
        // Rewriting the private copy lets the next FindNext see the text the real steps would see
        // after storing this picture.
        m_scan.PointAtLocalCopy(m_description, picture,
                                DescriptionPictureScan::TargetPath(m_descFolder, picture.Name));
    }
}

void ItemPicturesAhead::Fetch(const std::string& url, const std::string& folder,
                              const std::string& what)
{
    // The counter is not reset between items, so a download still winding down cannot share a file
    // with a newer one.
    const std::string staged =
        (std::filesystem::path(folder) /
         (PackageLayout::UnfinishedPicturePrefix + std::to_string(++m_stagedFiles)))
            .string();
    // The job holds references to the network context and the waits, so both must outlive it;
    // everything else is copied.
    m_transfers.Start(
        url,
        [&network = m_network, &waits = m_waits, url, staged, what,
         show = m_show](const CancelFlag& cancel, const TransfersAhead::Progress& progress) {
            // An address without "http" anywhere in it ends as NotAWebAddress, with no request
            // made.
            if (!MarkerSearch::Contains(url, "http"))
                return FetchedPicture{TransferFailure::NotAWebAddress, staged};
            return FetchedPicture{
                PageFetcher::DownloadToFile(network, waits, url, staged, cancel,
                                            AttemptText::Observer(progress, what, show)),
                staged};
        },
        [](FetchedPicture& picture) {
            std::error_code ignored;
            std::filesystem::remove(picture.StagedPath, ignored);
        });
}

void ItemPicturesAhead::Take(const std::string& url, const std::string& path,
                             std::function<void(TransferFailure failure)> done)
{
    m_transfers.Claim<FetchedPicture>(url, [path, done](FetchedPicture& picture) {
        std::error_code error;
        // After a failed download the rename is skipped and error stays clear, so done gets the
        // download's own failure; only a failed rename becomes NotStored.
        if (picture.Failure == TransferFailure::None)
            std::filesystem::rename(picture.StagedPath, path, error);
        if (error) {
            std::filesystem::remove(picture.StagedPath, error);
            picture.Failure = TransferFailure::NotStored;
        }
        done(picture.Failure);
    });
}
