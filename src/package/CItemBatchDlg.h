#pragma once

#include "package/ItemDownloadFlow.h"
#include "package/ItemDownloadView.h"

#include "uisupport/TemplateDialog.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WebEngineBrowserControl;
class WebProfile;

// The item download dialog (template 191, "批量下载其他店铺宝贝"): downloads the item of the
// current browser window, one entry of the batch list, or the whole batch, through its flow.
// Modeless; the main frame creates it once and shows it for every request; closing it destroys it.
class CItemBatchDlg : public TemplateDialog, public ItemDownloadView
{
    Q_OBJECT

public:
    static constexpr int TemplateId = 191;
    enum ControlId
    {
        KeywordEdit = 1017,
        ItemBrowser = 1021,
        DownloadButton = 1022,
        DescriptionBrowser = 1023,
        SpareBrowser1 = 1024,
        SpareBrowser2 = 1025,
        OpenFolderButton = 1032,
        RedoButton = 1033,
        SkipButton = 1035,
        ProgressText = 1044,
        OnlyNewCheck = 1052,
        DescPicturesCheck = 1053,
        SecondStatus = 1074,
        FirstStatus = 1078,
    };

    CItemBatchDlg(ItemDownloadContext context, PackageLayout layout, WebProfile& web,
                  QWidget* parent = nullptr);
    ~CItemBatchDlg() override;

    // Remembers what the next "下载" downloads; starts nothing.
    void SetRunTarget(int startIndex, int singleItem, const QString& address);

    ItemDownloadFlow& Flow() { return *m_flow; }

    // ItemDownloadView
    void ShowTarget(const std::string& text) override;
    void ShowFirstStatus(const std::string& text) override;
    void ShowSecondStatus(const std::string& text) override;
    void ShowBatchProgress(const std::string& text) override;
    void EnableSkip(bool enabled) override;
    void EnableDownload(bool enabled) override;
    void ShowMessage(const std::string& text) override;
    bool Confirm(const std::string& question) override;
    void OpenFolder(const std::string& path) override;
    std::string Keyword() const override;
    bool DescPicturesWanted() const override;

private:
    void CreateControls();
    QPushButton* AddButton(int id, const QString& text, const QRect& place,
                           void (ItemDownloadFlow::*handler)());
    void AddHiddenBrowser(int id, int slot, WebEngineBrowserControl* control);

    QLabel* m_target{nullptr};
    QLineEdit* m_keyword{nullptr};
    QCheckBox* m_descPictures{nullptr};
    QPushButton* m_skip{nullptr};
    WebEngineBrowserControl* m_itemBrowser{nullptr};
    WebEngineBrowserControl* m_descBrowser{nullptr};
    std::unique_ptr<ItemDownloadFlow> m_flow;
};
