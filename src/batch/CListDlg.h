#pragma once

#include "batch/ListView.h"
#include "flow/RunScope.h"
#include "uisupport/TemplateDialog.h"

class QLabel;
class QPushButton;
class BatchList;
class BatchListTable;
class ListFlow;
class WebEngineBrowserControl;
class WebProfile;

// What the shop list dialog and the history list dialog share: the status line, the sync, pause
// and continue buttons of the flow, the line that counts the items listed, the list of the batch
// list's entries, the download and view buttons under it, and the hidden browser the flow reads
// its pages in, at the template's bottom right. Laid out in dialog units. A list dialog tells its
// owner through DownloadRequested which entries the seller wants downloaded. Modeless; it goes
// when it is closed.
class CListDlg : public TemplateDialog, public virtual ListView
{
    Q_OBJECT

public:
    // Prepares the list for a request to show the dialog.
    void PrepareList();

    // ListView
    void ShowStatus(const std::string& text) override;
    void ClearRows() override;
    void AddRow(const BatchEntry& entry) override;
    void MarkRowDownloaded(int row) override;
    void ShowMessage(const std::string& text) override;

signals:
    // The seller asked for the entry at listIndex alone, or for the whole list from its first
    // entry (listIndex 0), to be downloaded.
    void DownloadRequested(int listIndex, RunScope scope);

protected:
    // The template ids of the controls both lists have.
    struct SharedIds
    {
        int Status;
        int Sync;
        int Pause;
        int Continue;
        int List;
        int BatchDownload;
        int DownloadCurrent;
        int ViewItem;
        int HiddenBrowser;
    };
    // The shared ids of a list dialog whose template names them alike.
    template <class Dialog> static constexpr SharedIds IdsOf()
    {
        return {Dialog::StatusText,
                Dialog::SyncButton,
                Dialog::PauseButton,
                Dialog::ContinueButton,
                Dialog::ItemList,
                Dialog::BatchDownloadButton,
                Dialog::DownloadCurrentButton,
                Dialog::ViewItemButton,
                Dialog::HiddenBrowser};
    }

    CListDlg(BatchList& batch, WebProfile& web, const QString& title, SharedIds ids,
             QWidget* parent);

    WebEngineBrowserControl& Browser() const { return *m_browser; }
    BatchList& Batch() const { return m_batch; }
    BatchListTable& List() const { return *m_list; }
    QLabel& ListedCount() const { return *m_listedCount; }

    // The controls of the template, in dialog units: the sync buttons from (x, y) on, for the
    // flow that fills the list (the dialog prepares that flow and asks it for the entries' pages
    // from then on), the download and view buttons from (7, y) on.
    void AddStatusLine(const QRect& place);
    void AddSyncButtons(ListFlow& flow, const QString& syncText, int x, int y);
    void AddListedCount(const QRect& place);
    void AddList(const QRect& place);
    void AddDownloadButtons(int y);
    QPushButton* AddButton(int id, const QString& text, const QRect& place);
    // The hidden browser goes to the bottom right of the template of that size in dialog units;
    // the list widens to show both its columns, and what stands at its right edge moves along.
    // Returns the pixels the template grows by.
    int PlaceBrowserAndWiden(int templateWidth, int templateHeight);

    // The first selected row of an entry; -1 (and the seller is told) when none is.
    int SelectedRow();
    void OnViewItem();

private:
    void OnDownloadCurrent();

    BatchList& m_batch;
    WebProfile& m_web;
    SharedIds m_ids;
    WebEngineBrowserControl* m_browser;
    ListFlow* m_flow{nullptr};
    QLabel* m_listedCount{nullptr};
    BatchListTable* m_list{nullptr};
};
