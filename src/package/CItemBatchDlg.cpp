/*
 * Builds the item download window around one flow and the four hidden browsers that flow works
 * with. The constructor makes the browsers first, then the flow that holds references to them,
 * then the controls, and tells the flow the dialog is ready only at the end. From then on the flow
 * talks back through the view methods, which write to the labels, ask the user or read a check
 * box. Text is GBK on the flow's side and QString on the widgets' side, so it is converted here.
 */
#include "CItemBatchDlg.h"

#include "browser/WebEngineBrowserControl.h"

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
    : CDownloadDlg(QStringLiteral("批量下载其他店铺宝贝"), TemplateWidth, TemplateHeight, parent)
{
    m_itemBrowser = new WebEngineBrowserControl(web, this, WebEngineBrowserControl::Role::Hidden);
    m_descBrowser = new WebEngineBrowserControl(web, this, WebEngineBrowserControl::Role::Hidden);
    m_nextItemBrowser =
        new WebEngineBrowserControl(web, this, WebEngineBrowserControl::Role::Hidden);
    m_nextDescBrowser =
        new WebEngineBrowserControl(web, this, WebEngineBrowserControl::Role::Hidden);
    m_flow = std::make_unique<ItemDownloadFlow>(
        context, std::move(layout),
        ItemDownloadFlow::Browsers{*m_itemBrowser, *m_descBrowser, *m_nextItemBrowser,
                                   *m_nextDescBrowser},
        *this);
    // The run buttons are given the flow, so it must exist by now; the flow may call the view
    // methods from OnInitDialog, and those use the labels and check boxes made here.
    CreateControls();
    for (WebEngineBrowserControl* browser :
         {m_itemBrowser, m_descBrowser, m_nextItemBrowser, m_nextDescBrowser})
        browser->LoadBlankPage();
    m_flow->OnInitDialog();
}

// Closing the window ends the run: late work is dropped and the batch list is put right.
CItemBatchDlg::~CItemBatchDlg()
{
    // The members are destroyed only after this body, so the flow can still reach its view while
    // it ends the run.
    m_flow->OnDestroy();
}

void CItemBatchDlg::SetRunTarget(int startIndex, RunScope scope, const QString& address)
{
    m_flow->SetRunTarget(startIndex, scope, QtCodePage::ToGbk(address));
}

void CItemBatchDlg::CreateControls()
{
    AddKeyword();
    AddOnlyNewCheck(QStringLiteral("只下载没有下载过的其他店铺宝贝"));
    m_descPictures =
        Add(DescPicturesCheck, new QCheckBox(QStringLiteral("下载描述中的图片用于图片搬家"), this),
            Units(7, 38, 200, 11));
    m_descPictures->setChecked(true);

    AddRunButtons(*m_flow, 54);

    m_target = new QLabel(this);
    m_target->setObjectName(QStringLiteral("TargetText"));
    m_target->setGeometry(Units(7, 74, 300, 12));
    m_target->setTextInteractionFlags(Qt::TextSelectableByMouse);
    StretchWithDialog(m_target);
    AddStatusLines(90, 106, 300);
    AddStatusLine(ProgressText, Units(7, 122, 300, 12));

    // Slots follow the control ids, so the next description comes before the next item, the
    // reverse of their order in Browsers.
    AddHiddenBrowser(ItemBrowser, 0, m_itemBrowser);
    AddHiddenBrowser(DescriptionBrowser, 1, m_descBrowser);
    AddHiddenBrowser(NextDescriptionBrowser, 2, m_nextDescBrowser);
    AddHiddenBrowser(NextItemBrowser, 3, m_nextItemBrowser);
}

void CItemBatchDlg::AddHiddenBrowser(int id, int slot, WebEngineBrowserControl* control)
{
    QWidget* view = control->View();
    // Slots count leftwards from the right edge, one unit apart: slot 0 starts at 314 - 7 = 307
    // and slot 3 at 314 - 28 = 286.
    const int x = TemplateWidth - (slot + 1) * (BrowserUnits + 1);
    Add(id, view, Units(x, TemplateHeight - BrowserUnits - 1, BrowserUnits, BrowserUnits));
    view->hide();
}

void CItemBatchDlg::ShowTarget(const std::string& text)
{
    m_target->setText(QtCodePage::FromGbk(text));
}

void CItemBatchDlg::ShowBatchProgress(const std::string& text)
{
    SetLine(ProgressText, text);
}

bool CItemBatchDlg::Confirm(const std::string& question)
{
    return UserPrompts::Ask(this, QtCodePage::FromGbk(question));
}

bool CItemBatchDlg::DescPicturesWanted() const
{
    return m_descPictures->isChecked();
}
