#pragma once

#include "batch/CListDlg.h"
#include "batch/ShopListFlow.h"
#include "batch/ShopListView.h"

#include <QStringList>

#include <memory>

class QComboBox;
class QLineEdit;
class Profile;

// The shop list dialog (template 178, "批量下载任何店铺宝贝"): the seller enters a shop, the list
// of its items fills page by page, and the list goes to the item download dialog. The main frame
// creates it once and prepares it for every request. The address box shows the shop the list was
// synchronised from, kept in the seller's profile.
class CShopListDlg : public CListDlg, public ShopListView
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

    CShopListDlg(ShopListContext context, WebProfile& web, Profile& profile,
                 const QStringList& typedAddresses, QWidget* parent = nullptr);

    ShopListFlow& Flow() { return *m_flow; }

    // ShopListView
    void ShowListedCount(int count, bool paused) override;
    void ShowReady(bool ready) override;
    std::string AddressText() const override;
    std::string StartPageText() const override;
    void SetStartPageText(const std::string& text) override;

private:
    void CreateControls(const QStringList& typedAddresses);
    void KeepListedShop();

    Profile& m_profile;
    QComboBox* m_address{nullptr};
    QLineEdit* m_startPage{nullptr};
    std::unique_ptr<ShopListFlow> m_flow;
};
