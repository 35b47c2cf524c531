#include "CItemBatchDlg.h"

#include "browser/WebEngineBrowserControl.h"
#include "platform/QtCodePage.h"
#include "uisupport/LocalPath.h"
#include "uisupport/UserPrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineView>

namespace {

// The template's size in dialog units.
constexpr int TemplateWidth = 314;
// The template's 135 units, and a line above the status lines that names what "下载" downloads.
constexpr int TemplateHeight = 149;
// The hidden browsers are 6 by 6 units.
constexpr int BrowserUnits = 6;

} // namespace

CItemBatchDlg::CItemBatchDlg(ItemDownloadContext context, PackageLayout layout, WebProfile& web,
                             QWidget* parent)
    : TemplateDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("批量下载其他店铺宝贝"));
    setFixedSize(Units(0, 0, TemplateWidth, TemplateHeight).size());
    m_itemBrowser = new WebEngineBrowserControl(web, this, WebEngineBrowserControl::Role::Hidden);
    m_descBrowser = new WebEngineBrowserControl(web, this, WebEngineBrowserControl::Role::Hidden);
    m_flow = std::make_unique<ItemDownloadFlow>(context, std::move(layout), *m_itemBrowser,
                                                *m_descBrowser, *this);
    CreateControls();
    m_itemBrowser->LoadBlankPage();
    m_descBrowser->LoadBlankPage();
    m_flow->OnInitDialog();
}

// Closing the window ends the run: late work is dropped and the batch list is put right.
CItemBatchDlg::~CItemBatchDlg()
{
    m_flow->OnDestroy();
}

void CItemBatchDlg::SetRunTarget(int startIndex, int singleItem, const QString& address)
{
    m_flow->SetRunTarget(startIndex, singleItem, QtCodePage::ToGbk(address));
}

void CItemBatchDlg::CreateControls()
{
    auto* label = new QLabel(QStringLiteral("关键字"), this);
    label->setGeometry(Units(7, 9, 28, 10));
    m_keyword = Add(KeywordEdit, new QLineEdit(this), Units(38, 7, 150, 13));
    auto* onlyNew =
        Add(OnlyNewCheck, new QCheckBox(QStringLiteral("只下载没有下载过的其他店铺宝贝"), this),
            Units(7, 25, 200, 11));
    m_descPictures =
        Add(DescPicturesCheck, new QCheckBox(QStringLiteral("下载描述中的图片用于图片搬家"), this),
            Units(7, 38, 200, 11));
    onlyNew->setChecked(true);
    m_descPictures->setChecked(true);

    AddButton(DownloadButton, QStringLiteral("下载"), Units(7, 54, 50, 15),
              &ItemDownloadFlow::OnDownload);
    AddButton(RedoButton, QStringLiteral("重新下载此宝贝"), Units(62, 54, 70, 15),
              &ItemDownloadFlow::OnRedoItem);
    m_skip = AddButton(SkipButton, QStringLiteral("跳过此宝贝"), Units(137, 54, 60, 15),
                       &ItemDownloadFlow::OnSkipItem);
    AddButton(OpenFolderButton, QStringLiteral("打开数据包所在文件夹"), Units(202, 54, 105, 15),
              &ItemDownloadFlow::OnOpenFolder);

    m_target = new QLabel(this);
    m_target->setObjectName(QStringLiteral("TargetText"));
    m_target->setGeometry(Units(7, 74, 300, 12));
    m_target->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Add(FirstStatus, new QLabel(this), Units(7, 90, 300, 12));
    Add(SecondStatus, new QLabel(this), Units(7, 106, 300, 12));
    Add(ProgressText, new QLabel(this), Units(7, 122, 300, 12));

    AddHiddenBrowser(ItemBrowser, 0, m_itemBrowser);
    AddHiddenBrowser(DescriptionBrowser, 1, m_descBrowser);
    // Two more browsers belong to the template; nothing loads in them.
    AddHiddenBrowser(SpareBrowser1, 2, nullptr);
    AddHiddenBrowser(SpareBrowser2, 3, nullptr);
}

QPushButton* CItemBatchDlg::AddButton(int id, const QString& text, const QRect& place,
                                      void (ItemDownloadFlow::*handler)())
{
    auto* button = Add(id, new QPushButton(text, this), place);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, m_flow.get(), handler);
    return button;
}

void CItemBatchDlg::AddHiddenBrowser(int id, int slot, WebEngineBrowserControl* control)
{
    QWidget* view = control ? static_cast<QWidget*>(control->View()) : new QWebEngineView(this);
    const int x = TemplateWidth - (slot + 1) * (BrowserUnits + 1);
    Add(id, view, Units(x, TemplateHeight - BrowserUnits - 1, BrowserUnits, BrowserUnits));
    view->hide();
}

void CItemBatchDlg::ShowTarget(const std::string& text)
{
    m_target->setText(QtCodePage::FromGbk(text));
}

void CItemBatchDlg::ShowFirstStatus(const std::string& text)
{
    static_cast<QLabel*>(Control(FirstStatus))->setText(QtCodePage::FromGbk(text));
}

void CItemBatchDlg::ShowSecondStatus(const std::string& text)
{
    static_cast<QLabel*>(Control(SecondStatus))->setText(QtCodePage::FromGbk(text));
}

void CItemBatchDlg::ShowBatchProgress(const std::string& text)
{
    static_cast<QLabel*>(Control(ProgressText))->setText(QtCodePage::FromGbk(text));
}

void CItemBatchDlg::EnableSkip(bool enabled)
{
    m_skip->setEnabled(enabled);
}

void CItemBatchDlg::EnableDownload(bool enabled)
{
    Control(DownloadButton)->setEnabled(enabled);
}

bool CItemBatchDlg::Confirm(const std::string& question)
{
    return UserPrompts::Ask(this, QtCodePage::FromGbk(question));
}

void CItemBatchDlg::ShowMessage(const std::string& text)
{
    UserPrompts::Message(this, QtCodePage::FromGbk(text));
}

void CItemBatchDlg::OpenFolder(const std::string& path)
{
    LocalPath::OpenFolder(path);
}

std::string CItemBatchDlg::Keyword() const
{
    return QtCodePage::ToGbk(m_keyword->text());
}

bool CItemBatchDlg::DescPicturesWanted() const
{
    return m_descPictures->isChecked();
}
