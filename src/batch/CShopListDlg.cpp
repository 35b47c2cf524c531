/*
 * Lets the seller name a shop and a start page, and shows the list a flow fills from them. The
 * flow reads both boxes through the view methods and reports back when it has found the list's
 * address; only then is the shop written to the profile, from where the next dialog fills its
 * address box.
 */
#include "CShopListDlg.h"

#include "batch/BatchListTable.h"
#include "browser/WebEngineBrowserControl.h"
#include "platform/Profile.h"
#include "platform/ProfileKeys.h"
#include "platform/QtCodePage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The template's size in dialog units.
constexpr int TemplateWidth = 490;
constexpr int TemplateHeight = 284;

// Where the profile keeps the address of the shop the list was synchronised from.

} // namespace

CShopListDlg::CShopListDlg(ShopListContext context, WebProfile& web, Profile& profile,
                           const QStringList& typedAddresses, QWidget* parent)
    : CListDlg(context.Batch, web, QStringLiteral("批量下载任何店铺宝贝"), IdsOf<CShopListDlg>(),
               parent),
      m_profile(profile)
{
    // Created before the controls, because CreateControls passes *m_flow to the sync buttons. The
    // base has already read context.Batch when the context is moved.
    m_flow = std::make_unique<ShopListFlow>(std::move(context), Browser(), *this);
    CreateControls(typedAddresses);
    connect(m_flow.get(), &ShopListFlow::ListAddressFound, this, &CShopListDlg::KeepListedShop);
}

// The list now comes from the shop in the address box.
void CShopListDlg::KeepListedShop()
{
    // Stored as UTF-8, the encoding CreateControls reads it back in; AddressText gives the flow
    // the same trimmed text in GBK.
    m_profile.WriteString(ProfileKeys::Settings, ProfileKeys::ListedShop,
                          m_address->currentText().trimmed().toStdString());
}

void CShopListDlg::CreateControls(const QStringList& typedAddresses)
{
    (new QLabel(QStringLiteral("店铺地址"), this))->setGeometry(Units(7, 9, 36, 10));
    m_address = Add(AddressBox, new QComboBox(this), Units(45, 7, 330, 13));
    m_address->setEditable(true);
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->addItems(typedAddresses);
    // Adding items to an empty combo box selects the first one. Clearing the selection also clears
    // the edit text, so this has to come before the stored shop is put in.
    m_address->setCurrentIndex(-1);
    m_address->setEditText(QString::fromStdString(
        m_profile.GetString(ProfileKeys::Settings, ProfileKeys::ListedShop, "")));
    m_address->lineEdit()->setPlaceholderText(QStringLiteral("店铺地址或分类宝贝页面地址"));

    (new QLabel(QStringLiteral("从"), this))->setGeometry(Units(7, 28, 10, 10));
    m_startPage = Add(StartPageEdit, new QLineEdit(this), Units(18, 26, 30, 13));
    (new QLabel(QStringLiteral("页开始同步"), this))->setGeometry(Units(51, 28, 45, 10));
    AddSyncButtons(*m_flow, QStringLiteral("同步宝贝列表"), 100, 25);

    AddStatusLine(Units(7, 45, 300, 12));
    AddListedCount(Units(375, 45, 108, 12));
    AddList(Units(7, 60, 476, 196));
    AddDownloadButtons(262);

    const int growth = PlaceBrowserAndWiden(TemplateWidth, TemplateHeight);
    // The size is fixed, so the growth has to be included here or the widened list would be cut
    // off at the right.
    setFixedSize(Units(0, 0, TemplateWidth, TemplateHeight).size() + QSize(growth, 0));
}

// Count and pause state come from the caller; adding or clearing rows does not refresh this line
// by itself.
void CShopListDlg::ShowListedCount(int count, bool paused)
{
    ListedCount().setText(BatchListTable::ListedCountText(count, paused));
}

// Pause is the opposite of the other four, and the sync button is left as it is.
void CShopListDlg::ShowReady(bool ready)
{
    for (int id : {BatchDownloadButton, DownloadCurrentButton, ViewItemButton, ContinueButton})
        Control(id)->setEnabled(ready);
    Control(PauseButton)->setEnabled(!ready);
}

std::string CShopListDlg::AddressText() const
{
    return QtCodePage::ToGbk(m_address->currentText().trimmed());
}

std::string CShopListDlg::StartPageText() const
{
    return QtCodePage::ToGbk(m_startPage->text());
}

void CShopListDlg::SetStartPageText(const std::string& text)
{
    m_startPage->setText(QtCodePage::FromGbk(text));
}
