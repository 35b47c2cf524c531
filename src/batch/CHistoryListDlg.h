#pragma once

#include "batch/HistoryListFlow.h"
#include "batch/HistoryListView.h"
#include "uisupport/TemplateDialog.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class BatchListTable;
class WebEngineBrowserControl;
class WebProfile;

// The history list dialog (template 180, "历史宝贝下载"): the seller's archived items, listed
// from the archive page by page after the seller has logged in, handed to the history batch
// download, looked at, or searched for on the marketplace. Modeless; the main frame creates it
// once, prepares it for every request, and forgets it when it is closed.
class CHistoryListDlg : public TemplateDialog, public HistoryListView
{
    Q_OBJECT

public:
    static constexpr int TemplateId = 180;
    enum ControlId
    {
        FromEdit = 1018,
        ToEdit = 1020,
        ViewItemButton = 1022,
        HiddenBrowser = 1023,
        ItemList = 1028,
        SearchSimilarButton = 1029,
        PauseButton = 1032,
        ContinueButton = 1033,
        DownloadCurrentButton = 1035,
        StatusText = 1039,
        BatchDownloadButton = 1040,
        SyncButton = 1042,
    };
    // The window while it waits for the archive.
    static const QRect WaitingPlace;

    // Opens an address in a new browser window of the main frame.
    using OpenInNewWindow = std::function<void(const QString& address)>;

    CHistoryListDlg(HistoryListContext context, WebProfile& web, OpenInNewWindow openInNewWindow,
                    QWidget* parent = nullptr);

    void PrepareList();
    HistoryListFlow& Flow() { return *m_flow; }

    // HistoryListView
    void ShowStatus(const std::string& text) override;
    void ShowButtons(Buttons state) override;
    void ShowWaitingWindow() override;
    void ShowFullWindow() override;
    void HideWindow() override;
    void OpenLoginWindow(const std::string& address) override;
    void CloseWindow() override;
    void ClearRows() override;
    void AddRow(const BatchEntry& entry) override;
    void MarkRowDownloaded(int row) override;
    void ShowMessage(const std::string& text) override;
    std::string FromText() const override;
    std::string ToText() const override;
    void SetRange(const std::string& from, const std::string& to) override;

public slots:
    // A batch download closed: its downloaded entries are marked.
    void MarkDownloaded();

signals:
    // The history batch download is asked for: the entry index, and 1 for that entry alone or 0
    // for the whole list.
    void BatchDownloadRequested(int listIndex, int singleItem);

private:
    void CreateControls();
    QPushButton* AddButton(int id, const QString& text, const QRect& place);
    // The first selected row of an entry; -1 (and the seller is told) when none is.
    int SelectedRow();
    void OnDownloadCurrent();
    void OnViewItem();
    void OnSearchSimilar();
    void Place(const QRect& place);
    void ShowListedCount();

    HistoryListContext m_context;
    WebProfile& m_web;
    OpenInNewWindow m_openInNewWindow;
    WebEngineBrowserControl* m_browser;
    QLineEdit* m_from{nullptr};
    QLineEdit* m_to{nullptr};
    BatchListTable* m_list{nullptr};
    QLabel* m_listedCount{nullptr};
    bool m_paused{false};
    // The window once the list is there, as wide as the list needs.
    QRect m_fullPlace{200, 200, 652, 442};
    std::unique_ptr<HistoryListFlow> m_flow;
};
