#pragma once

#include "package/CDownloadDlg.h"
#include "package/ItemDownloadFlow.h"
#include "package/ItemDownloadView.h"

#include <memory>

class QCheckBox;
class QLabel;
class WebEngineBrowserControl;
class WebProfile;

// The item download dialog (template 191, "批量下载其他店铺宝贝"): downloads the item of the
// current browser window, one entry of the batch list, or the whole batch, through its flow.
// The main frame creates it once and shows it for every request.
class CItemBatchDlg : public CDownloadDlg<ItemDownloadView>
{
    Q_OBJECT

public:
    static constexpr int TemplateId = 191;
    enum ControlId
    {
        ItemBrowser = 1021,
        DescriptionBrowser = 1023,
        NextDescriptionBrowser = 1024,
        NextItemBrowser = 1025,
        ProgressText = 1044,
        DescPicturesCheck = 1053,
    };

    CItemBatchDlg(ItemDownloadContext context, PackageLayout layout, WebProfile& web,
                  QWidget* parent = nullptr);
    ~CItemBatchDlg() override;

    // Remembers what the next "下载" downloads; starts nothing.
    void SetRunTarget(int startIndex, RunScope scope, const QString& address);

    ItemDownloadFlow& Flow() { return *m_flow; }

    // ItemDownloadView
    void ShowTarget(const std::string& text) override;
    void ShowBatchProgress(const std::string& text) override;
    bool Confirm(const std::string& question) override;
    bool DescPicturesWanted() const override;

private:
    void CreateControls();
    void AddHiddenBrowser(int id, int slot, WebEngineBrowserControl* control);

    QLabel* m_target{nullptr};
    QCheckBox* m_descPictures{nullptr};
    WebEngineBrowserControl* m_itemBrowser{nullptr};
    WebEngineBrowserControl* m_descBrowser{nullptr};
    WebEngineBrowserControl* m_nextItemBrowser{nullptr};
    WebEngineBrowserControl* m_nextDescBrowser{nullptr};
    std::unique_ptr<ItemDownloadFlow> m_flow;
};
