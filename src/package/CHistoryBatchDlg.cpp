#include "CHistoryBatchDlg.h"

namespace {

// The template's size in dialog units.
constexpr int TemplateWidth = 362;
constexpr int TemplateHeight = 118;

} // namespace

CHistoryBatchDlg::CHistoryBatchDlg(ItemDownloadContext context, PackageLayout layout,
                                   QWidget* parent)
    : CDownloadDlg(QStringLiteral("批量下载历史宝贝"), TemplateWidth, TemplateHeight, parent)
{
    m_flow = std::make_unique<HistoryBatchFlow>(context, std::move(layout), *this);
    CreateControls();
    m_flow->OnInitDialog();
}

// Closing the window ends the run: late work is dropped and the batch list is put right.
CHistoryBatchDlg::~CHistoryBatchDlg()
{
    m_flow->OnDestroy();
}

void CHistoryBatchDlg::SetRunTarget(int startIndex, RunScope scope)
{
    m_flow->SetRunTarget(startIndex, scope);
}

void CHistoryBatchDlg::CreateControls()
{
    AddKeyword();
    auto* hint = new QLabel(QStringLiteral("只下载包含关键字的宝贝，为空则全部下载"), this);
    hint->setGeometry(Units(194, 9, 161, 10));
    m_onlyNew = AddOnlyNewCheck(QStringLiteral("只下载没有下载过的历史宝贝"));
    AddRunButtons(*m_flow, 42);
    AddStatusLines(66, 84, 348);
}

bool CHistoryBatchDlg::OnlyNotDownloaded() const
{
    return m_onlyNew->isChecked();
}
