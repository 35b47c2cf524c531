#include "CHistoryBatchDlg.h"

#include "platform/QtCodePage.h"
#include "uisupport/LocalPath.h"
#include "uisupport/UserPrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The template's size in dialog units.
constexpr int TemplateWidth = 362;
constexpr int TemplateHeight = 118;

} // namespace

CHistoryBatchDlg::CHistoryBatchDlg(ItemDownloadContext context, PackageLayout layout,
                                   QWidget* parent)
    : TemplateDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("批量下载历史宝贝"));
    setFixedSize(Units(0, 0, TemplateWidth, TemplateHeight).size());
    m_flow = std::make_unique<HistoryBatchFlow>(context, std::move(layout), *this);
    connect(m_flow.get(), &HistoryBatchFlow::MarkDownloaded, this,
            &CHistoryBatchDlg::MarkDownloaded);
    CreateControls();
    m_flow->OnInitDialog();
}

// Closing the window ends the run: late work is dropped and the batch list is put right.
CHistoryBatchDlg::~CHistoryBatchDlg()
{
    m_flow->OnDestroy();
}

void CHistoryBatchDlg::SetRunTarget(int startIndex, int singleItem)
{
    m_flow->SetRunTarget(startIndex, singleItem != 0);
}

void CHistoryBatchDlg::CreateControls()
{
    auto* label = new QLabel(QStringLiteral("关键字"), this);
    label->setGeometry(Units(7, 9, 28, 10));
    m_keyword = Add(KeywordEdit, new QLineEdit(this), Units(38, 7, 150, 13));
    auto* hint = new QLabel(QStringLiteral("只下载包含关键字的宝贝，为空则全部下载"), this);
    hint->setGeometry(Units(194, 9, 161, 10));
    m_onlyNew = Add(OnlyNewCheck, new QCheckBox(QStringLiteral("只下载没有下载过的历史宝贝"), this),
                    Units(7, 25, 200, 11));
    m_onlyNew->setChecked(true);

    AddButton(DownloadButton, QStringLiteral("下载"), Units(7, 42, 50, 15),
              &HistoryBatchFlow::OnDownload);
    AddButton(RedoButton, QStringLiteral("重新下载此宝贝"), Units(62, 42, 70, 15),
              &HistoryBatchFlow::OnRedoItem);
    AddButton(SkipButton, QStringLiteral("跳过此宝贝"), Units(137, 42, 60, 15),
              &HistoryBatchFlow::OnSkipItem);
    AddButton(OpenFolderButton, QStringLiteral("打开数据包所在文件夹"), Units(202, 42, 105, 15),
              &HistoryBatchFlow::OnOpenFolder);

    Add(FirstStatus, new QLabel(this), Units(7, 66, 348, 12));
    Add(SecondStatus, new QLabel(this), Units(7, 84, 348, 12));
}

QPushButton* CHistoryBatchDlg::AddButton(int id, const QString& text, const QRect& place,
                                         void (HistoryBatchFlow::*handler)())
{
    auto* button = Add(id, new QPushButton(text, this), place);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, m_flow.get(), handler);
    return button;
}

void CHistoryBatchDlg::ShowFirstStatus(const std::string& text)
{
    static_cast<QLabel*>(Control(FirstStatus))->setText(QtCodePage::FromGbk(text));
}

void CHistoryBatchDlg::ShowSecondStatus(const std::string& text)
{
    static_cast<QLabel*>(Control(SecondStatus))->setText(QtCodePage::FromGbk(text));
}

void CHistoryBatchDlg::EnableSkip(bool enabled)
{
    Control(SkipButton)->setEnabled(enabled);
}

void CHistoryBatchDlg::EnableDownload(bool enabled)
{
    Control(DownloadButton)->setEnabled(enabled);
}

void CHistoryBatchDlg::ShowMessage(const std::string& text)
{
    UserPrompts::Message(this, QtCodePage::FromGbk(text));
}

void CHistoryBatchDlg::OpenFolder(const std::string& path)
{
    LocalPath::OpenFolder(path);
}

std::string CHistoryBatchDlg::Keyword() const
{
    return QtCodePage::ToGbk(m_keyword->text());
}

bool CHistoryBatchDlg::OnlyNotDownloaded() const
{
    return m_onlyNew->isChecked();
}
