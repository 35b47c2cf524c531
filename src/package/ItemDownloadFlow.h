#pragma once

#include "extract/CItemPageParser.h"
#include "flow/HiddenPageWait.h"
#include "flow/TransfersAhead.h"
#include "flow/WorkerDispatch.h"
#include "package/DescriptionPictureScan.h"
#include "package/DownloadRun.h"
#include "package/ItemPicturesAhead.h"
#include "package/MainPictureFile.h"
#include "package/PageAhead.h"
#include "platform/PageFetcher.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

class BrowserControl;
class ItemDownloadView;
struct DocumentSnapshot;

// The road of live items into the data package, one item at a time: the item page (fetched by a
// worker, or loaded in the hidden item browser for mall pages), its title and attributes, the
// description in the hidden description browser, the description's pictures and the main picture
// (by workers), and the row: the item step of a download run.
//
// Every step is started by a button, a browser event, a timer or a worker's completion. Starting
// an item anew, skipping it or closing the window abandons the item's page waits and its worker:
// their transfers are cancelled and nothing they still bring continues an item that is no longer
// the current one; the pictures of an item that got no row go with it.
//
// The steps take the pictures one after another, but they are fetched ahead, side by side
// (ItemPicturesAhead); in a batch the pages of the next two entries are fetched while the item's
// description and pictures come, and taken when their turn comes as if they had been fetched
// then; the mall page of a next entry from the mall loads meanwhile in a hidden item browser of its
// own; as soon as the next entry's page is there and the item has its description, the next
// entry's description is loaded in a hidden description browser of its own (PageAhead).
// All that is for the entries the run was to take next: when it takes another one (the seller
// changed the keyword), it goes.
class ItemDownloadFlow : public DownloadRun
{
    Q_OBJECT

public:
    static constexpr int ZoomAttempts = 21;
    // The entries whose pages are fetched ahead: two, so that the next entry's page is there
    // when the item's turn comes, and its description can load while the item's pictures come.
    static constexpr std::size_t PagesAhead = 2;

    // The hidden browsers: where the item's mall page and its description load, and where those
    // of the batch entry after the item load ahead.
    struct Browsers
    {
        BrowserControl& Item;
        BrowserControl& Description;
        BrowserControl& NextItem;
        BrowserControl& NextDescription;
    };

    ItemDownloadFlow(ItemDownloadContext context, PackageLayout layout, Browsers browsers,
                     ItemDownloadView& view, QObject* parent = nullptr);
    ~ItemDownloadFlow() override;

    // Time spent in this run's own transfers: the workers' jobs and the page loads of the hidden
    // browsers, of the items that were not abandoned.
    std::chrono::milliseconds TransferTime() const;

private:
    struct ZoomResult
    {
        bool Found{false};
        std::string Address;
        std::string Name;
    };
    struct FetchedPage
    {
        bool Found{false};
        PageFetcher::FetchReport Report;
        std::string PageText;
    };
    // What the flow takes from a mall page once its own script has written it.
    struct MallPage
    {
        std::string PageText;
        std::string AttributeBlock;
    };

    bool MayStart(const RunTarget& target) override;
    bool NotAnItem(const std::string& address) const override;
    void StartItem() override;
    void RedoItem() override;
    void AbandonItem() override;

    void AbandonItemSteps();
    void DiscardItemPictures();
    void KeepItemPictures();
    void LoadItemPage(const std::string& address);
    void FetchItemPage(const std::string& url);
    std::function<FetchedPage(const CancelFlag&, const WorkerDispatch::Progress&)>
    ItemPageJob(const std::string& url);
    void FetchPagesAhead();
    void LoadNextDescriptionAhead(const std::string& pageKey);
    const std::string* NextEntryPageText(const std::string& pageKey) const;
    std::string NextEntryPage() const;
    void AbandonAhead();
    void OnItemPageFetched(bool found, const PageFetcher::FetchReport& report,
                           std::string& pageText);
    static std::optional<MallPage> ReadMallPage(const DocumentSnapshot& document);
    void UseMallPage(MallPage& page);
    void ProcessItemPage();
    void LoadDescription();
    static std::optional<std::string> ReadDescription(const DocumentSnapshot& document);
    void UseDescription(const std::string& description);
    void StartDescriptionPictures();
    void DescPictureStep();
    void DownloadDescPicture(const DescriptionPicture& picture);
    void OnDescPictureDone(const DescriptionPicture& picture, const std::string& path,
                           TransferFailure failure);
    void MainPictureStep();
    void FindZoomPicture();
    void OnZoomPictureFound(const ZoomResult& zoom);
    void DownloadMainPicture(const std::string& address);
    void OnMainPictureDone(TransferFailure failure);
    void AppendItemRow();
    void StopAtUnwritable(std::string folder);
    void StandAtItem(ItemOutcome outcome);
    void GiveUp(const std::string& what);

    std::function<void(const std::string&)> SecondStatus();
    void ShowItemPageReloading();
    void ShowDescriptionReloading();

    ItemDownloadView& m_view;
    HiddenPageWait m_itemPage;
    HiddenPageWait m_descPage;
    WorkerDispatch m_worker;
    ItemPicturesAhead m_pictures;
    TransfersAhead m_nextPages;        // the pages of the batch entries after the item
    PageAhead m_nextMallPage;          // the next one's page when it is a mall page
    PageAhead m_nextDesc;              // and the next one's description
    std::string m_aheadFor;            // the address of the entry all that is for
    DescriptionPictureScan m_descScan; // ExtIndex and the description scan position
    MainPictureFile m_mainPicture;
    // The description's pictures this item stored: local address -> file.
    std::map<std::string, std::string> m_storedPictures;
    std::string m_descAddress;
    std::string m_descPictureDir;
};
