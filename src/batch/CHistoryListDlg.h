#pragma once

#include "batch/CListDlg.h"
#include "batch/HistoryListFlow.h"
#include "batch/HistoryListView.h"

#include <memory>

class QLineEdit;

// The history list dialog (template 180, "历史宝贝下载"): the seller's archived items, listed
// from the archive page by page after the seller has logged in, handed to the history batch
// download, looked at, or searched for on the marketplace. The main frame creates it once and
// prepares it for every request; it asks its owner through NewWindowRequested for the browser
// windows of the login and of a search.
class CHistoryListDlg : public CListDlg, public HistoryListView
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
    // The window on the screen, in pixels (the controls inside it stand in dialog units): while it
    // waits for the archive, the status line alone; once the list is there, the whole template,
    // wider by what the list needs.
    static const QRect WaitingPlace;
    static const QRect FullPlace;

    CHistoryListDlg(HistoryListContext context, WebProfile& web, QWidget* parent = nullptr);

    HistoryListFlow& Flow() { return *m_flow; }

    // HistoryListView
    void ShowButtons(Buttons state) override;
    void ShowWaitingWindow() override;
    void ShowFullWindow() override;
    void HideWindow() override;
    void OpenLoginWindow(const std::string& address) override;
    void CloseWindow() override;
    void ClearRows() override;
    void AddRow(const BatchEntry& entry) override;
    std::string FromText() const override;
    std::string ToText() const override;
    void SetRange(const std::string& from, const std::string& to) override;

signals:
    // An address is to open in a new browser window of the main frame.
    void NewWindowRequested(const QString& address);

private:
    void CreateControls();
    void OnSearchSimilar();
    void Place(const QRect& place);
    void ShowListedCount();

    HistoryListContext m_context;
    QLineEdit* m_from{nullptr};
    QLineEdit* m_to{nullptr};
    bool m_paused{false};
    // FullPlace as wide as the list needs.
    QRect m_fullPlace{FullPlace};
    std::unique_ptr<HistoryListFlow> m_flow;
};
