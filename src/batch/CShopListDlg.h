#pragma once

#include "batch/ShopListFlow.h"
#include "batch/ShopListView.h"
#include "uisupport/TemplateDialog.h"

#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class BatchListTable;
class WebEngineBrowserControl;
class WebProfile;
class Profile;

// The shop list dialog (template 178, "批量下载任何店铺宝贝"): the seller enters a shop, the list
// of its items fills page by page, and the list goes to the item download dialog. Modeless; the
// main frame creates it once, prepares it for every request, and forgets it when it is closed.
// The address box shows the shop the list was synchronised from, kept in the seller's profile.
class CShopListDlg : public TemplateDialog, public ShopListView
{
    Q_OBJECT

public:
    static constexpr int TemplateId = 178;
    enum ControlId
    {
        StartPageEdit = 1017,
        HiddenBrowser = 1021,
        BatchDownloadButton = 1022,
        ViewItemButton = 1025,
        ItemList = 1028,
        PauseButton = 1033,
        ContinueButton = 1035,
        DownloadCurrentButton = 1036,
        StatusText = 1039,
        SyncButton = 1042,
        AddressBox = 1043,
    };

    // Hands the batch list to the item download dialog: the entry index, and 1 for that entry
    // alone or 0 for the whole list.
    using OpenItemBatch = std::function<void(int listIndex, int singleItem)>;

    CShopListDlg(ShopListContext context, WebProfile& web, Profile& profile,
                 const QStringList& typedAddresses, OpenItemBatch openItemBatch,
                 QWidget* parent = nullptr);

    void PrepareList();
    ShopListFlow& Flow() { return *m_flow; }

    // ShopListView
    void ShowStatus(const std::string& text) override;
    void ShowListedCount(int count, bool paused) override;
    void ShowReady(bool ready) override;
    void ClearRows() override;
    void AddRow(const BatchEntry& entry) override;
    void MarkRowDownloaded(int row) override;
    void ShowMessage(const std::string& text) override;
    std::string AddressText() const override;
    std::string StartPageText() const override;
    void SetStartPageText(const std::string& text) override;

private:
    void CreateControls(const QStringList& typedAddresses);
    QPushButton* AddButton(int id, const QString& text, const QRect& place);
    void OnDownloadCurrent();
    void OnViewItem();
    void KeepListedShop();

    ShopListContext m_context;
    WebProfile& m_web;
    Profile& m_profile;
    OpenItemBatch m_openItemBatch;
    WebEngineBrowserControl* m_browser;
    QComboBox* m_address{nullptr};
    QLineEdit* m_startPage{nullptr};
    QLabel* m_listedCount{nullptr};
    BatchListTable* m_list{nullptr};
    std::unique_ptr<ShopListFlow> m_flow;
};
