#include "CShopListDlg.h"

#include "batch/BatchList.h"
#include "batch/BatchListTable.h"
#include "batch/CBrowserDlg.h"
#include "browser/WebEngineBrowserControl.h"
#include "platform/Profile.h"
#include "platform/ProfileKeys.h"
#include "platform/QtCodePage.h"
#include "uisupport/UserPrompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineView>

namespace {

// The template's size in dialog units; the hidden browser is 6 by 6 of them.
constexpr int TemplateWidth = 490;
constexpr int TemplateHeight = 284;
constexpr int BrowserUnits = 6;

// Where the profile keeps the address of the shop the list was synchronised from.

} // namespace

CShopListDlg::CShopListDlg(ShopListContext context, WebProfile& web, Profile& profile,
                           const QStringList& typedAddresses, OpenItemBatch openItemBatch,
                           QWidget* parent)
    : TemplateDialog(parent), m_context(context), m_web(web), m_profile(profile),
      m_openItemBatch(std::move(openItemBatch)),
      m_browser(new WebEngineBrowserControl(web, this, WebEngineBrowserControl::Role::Hidden))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("批量下载任何店铺宝贝"));
    m_flow = std::make_unique<ShopListFlow>(std::move(context), *m_browser, *this);
    CreateControls(typedAddresses);
    connect(m_flow.get(), &ShopListFlow::ListAddressFound, this, &CShopListDlg::KeepListedShop);
    m_browser->LoadBlankPage();
}

// The list now comes from the shop in the address box.
void CShopListDlg::KeepListedShop()
{
    m_profile.WriteString(ProfileKeys::Settings, ProfileKeys::ListedShop,
                          m_address->currentText().trimmed().toStdString());
}

void CShopListDlg::PrepareList()
{
    m_flow->PrepareList();
}

void CShopListDlg::CreateControls(const QStringList& typedAddresses)
{
    (new QLabel(QStringLiteral("店铺地址"), this))->setGeometry(Units(7, 9, 36, 10));
    m_address = Add(AddressBox, new QComboBox(this), Units(45, 7, 330, 13));
    m_address->setEditable(true);
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->addItems(typedAddresses);
    m_address->setCurrentIndex(-1);
    m_address->setEditText(QString::fromStdString(
        m_profile.GetString(ProfileKeys::Settings, ProfileKeys::ListedShop, "")));
    m_address->lineEdit()->setPlaceholderText(QStringLiteral("店铺地址或分类宝贝页面地址"));

    (new QLabel(QStringLiteral("从"), this))->setGeometry(Units(7, 28, 10, 10));
    m_startPage = Add(StartPageEdit, new QLineEdit(this), Units(18, 26, 30, 13));
    (new QLabel(QStringLiteral("页开始同步"), this))->setGeometry(Units(51, 28, 45, 10));
    connect(AddButton(SyncButton, QStringLiteral("同步宝贝列表"), Units(100, 25, 70, 15)),
            &QPushButton::clicked, m_flow.get(), &ShopListFlow::OnSync);
    connect(AddButton(PauseButton, QStringLiteral("暂停搜索"), Units(175, 25, 55, 15)),
            &QPushButton::clicked, m_flow.get(), &ShopListFlow::OnPause);
    connect(AddButton(ContinueButton, QStringLiteral("继续搜索"), Units(235, 25, 55, 15)),
            &QPushButton::clicked, m_flow.get(), &ShopListFlow::OnContinue);

    Add(StatusText, new QLabel(QStringLiteral("请稍候......"), this), Units(7, 45, 300, 12));
    m_listedCount = new QLabel(this);
    m_listedCount->setGeometry(Units(375, 45, 108, 12));
    m_listedCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_list = Add(ItemList, new BatchListTable(this), Units(7, 60, 476, 196));

    connect(AddButton(BatchDownloadButton, QStringLiteral("批量下载"), Units(7, 262, 60, 15)),
            &QPushButton::clicked, this, [this] { m_openItemBatch(0, 0); });
    connect(
        AddButton(DownloadCurrentButton, QStringLiteral("下载当前宝贝"), Units(72, 262, 70, 15)),
        &QPushButton::clicked, this, &CShopListDlg::OnDownloadCurrent);
    connect(AddButton(ViewItemButton, QStringLiteral("查看宝贝"), Units(147, 262, 60, 15)),
            &QPushButton::clicked, this, &CShopListDlg::OnViewItem);

    QWidget* browser = m_browser->View();
    Add(HiddenBrowser, browser,
        Units(TemplateWidth - BrowserUnits - 1, TemplateHeight - BrowserUnits - 1, BrowserUnits,
              BrowserUnits));
    browser->hide();

    // The list shows both its columns; what stands at its right edge moves along.
    const int growth = m_list->WidenToShowBothColumns();
    for (QWidget* atRightEdge : {static_cast<QWidget*>(m_listedCount), browser})
        atRightEdge->move(atRightEdge->pos() + QPoint(growth, 0));
    setFixedSize(Units(0, 0, TemplateWidth, TemplateHeight).size() + QSize(growth, 0));
}

QPushButton* CShopListDlg::AddButton(int id, const QString& text, const QRect& place)
{
    auto* button = Add(id, new QPushButton(text, this), place);
    button->setAutoDefault(false);
    return button;
}

void CShopListDlg::OnDownloadCurrent()
{
    const int row = m_list->SelectedRow();
    if (row >= 0)
        m_openItemBatch(row, 1);
}

void CShopListDlg::OnViewItem()
{
    const int row = m_list->SelectedRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_context.Batch.Size())
        return;
    auto* view = new CBrowserDlg(m_web, this);
    view->SetAddress(QtCodePage::FromGbk(m_context.Batch.At(row).Address));
    UserPrompts::ExecAndDelete(view);
}

void CShopListDlg::ShowStatus(const std::string& text)
{
    static_cast<QLabel*>(Control(StatusText))->setText(QtCodePage::FromGbk(text));
}

void CShopListDlg::ShowListedCount(int count, bool paused)
{
    m_listedCount->setText(BatchListTable::ListedCountText(count, paused));
}

void CShopListDlg::ShowReady(bool ready)
{
    for (int id : {BatchDownloadButton, DownloadCurrentButton, ViewItemButton, ContinueButton})
        Control(id)->setEnabled(ready);
    Control(PauseButton)->setEnabled(!ready);
}

void CShopListDlg::ClearRows()
{
    m_list->setRowCount(0);
}

void CShopListDlg::AddRow(const BatchEntry& entry)
{
    m_list->AddRow(entry);
}

void CShopListDlg::MarkRowDownloaded(int row)
{
    m_list->MarkRowDownloaded(row);
}

void CShopListDlg::ShowMessage(const std::string& text)
{
    UserPrompts::Message(this, QtCodePage::FromGbk(text));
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
