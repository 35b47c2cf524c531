#pragma once

#include "package/HistoryBatchFlow.h"
#include "package/HistoryBatchView.h"

#include "uisupport/TemplateDialog.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The history batch dialog (template 186, "批量下载历史宝贝"): downloads one entry of the history
// list, or all of it, into the data package through its flow. Modeless; the main frame creates it
// once and shows it for every request; closing it destroys it.
class CHistoryBatchDlg : public TemplateDialog, public HistoryBatchView
{
    Q_OBJECT

public:
    static constexpr int TemplateId = 186;
    enum ControlId
    {
        KeywordEdit = 1017,
        DownloadButton = 1022,
        OpenFolderButton = 1032,
        RedoButton = 1033,
        SkipButton = 1035,
        OnlyNewCheck = 1052,
        SecondStatus = 1074,
        FirstStatus = 1078,
    };

    CHistoryBatchDlg(ItemDownloadContext context, PackageLayout layout, QWidget* parent = nullptr);
    ~CHistoryBatchDlg() override;

    // Remembers what the next "下载" downloads; starts nothing.
    void SetRunTarget(int startIndex, int singleItem);

    HistoryBatchFlow& Flow() { return *m_flow; }

    // HistoryBatchView
    void ShowFirstStatus(const std::string& text) override;
    void ShowSecondStatus(const std::string& text) override;
    void EnableSkip(bool enabled) override;
    void EnableDownload(bool enabled) override;
    void ShowMessage(const std::string& text) override;
    void OpenFolder(const std::string& path) override;
    std::string Keyword() const override;
    bool OnlyNotDownloaded() const override;

signals:
    // The window is going: the list dialog may mark the rows downloaded.
    void MarkDownloaded();

private:
    void CreateControls();
    QPushButton* AddButton(int id, const QString& text, const QRect& place,
                           void (HistoryBatchFlow::*handler)());

    QLineEdit* m_keyword{nullptr};
    QCheckBox* m_onlyNew{nullptr};
    std::unique_ptr<HistoryBatchFlow> m_flow;
};
