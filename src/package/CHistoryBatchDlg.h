#pragma once

#include "package/CDownloadDlg.h"
#include "package/HistoryBatchFlow.h"
#include "package/HistoryBatchView.h"

#include <memory>

class QCheckBox;

// The history batch dialog (template 186, "批量下载历史宝贝"): downloads one entry of the history
// list, or all of it, into the data package through its flow. The main frame creates it once and
// shows it for every request.
class CHistoryBatchDlg : public CDownloadDlg<HistoryBatchView>
{
    Q_OBJECT

public:
    static constexpr int TemplateId = 186;

    CHistoryBatchDlg(ItemDownloadContext context, PackageLayout layout, QWidget* parent = nullptr);
    ~CHistoryBatchDlg() override;

    // Remembers what the next "下载" downloads; starts nothing.
    void SetRunTarget(int startIndex, RunScope scope);

    HistoryBatchFlow& Flow() { return *m_flow; }

    // HistoryBatchView
    bool OnlyNotDownloaded() const override;

private:
    void CreateControls();

    QCheckBox* m_onlyNew{nullptr};
    std::unique_ptr<HistoryBatchFlow> m_flow;
};
