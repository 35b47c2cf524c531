#pragma once

#include "uisupport/TemplateDialog.h"

#include <functional>

class QLineEdit;
struct MarketSettings;

// The search dialog (template 192, "对话"): the title of an archived item as the search text,
// which the seller may change; "搜索" opens the marketplace's search for it in a new browser
// window, "取消" searches nothing.
class CSearchDlg : public TemplateDialog
{
    Q_OBJECT

public:
    static constexpr int TemplateId = 192;
    enum ControlId
    {
        SearchButton = 1, // OK
        CancelButton = 2,
        SearchTextEdit = 1017,
    };

    // Opens an address in a new browser window of the main frame.
    using OpenInNewWindow = std::function<void(const QString& address)>;

    CSearchDlg(const MarketSettings& market, OpenInNewWindow openInNewWindow,
               QWidget* parent = nullptr);

    void SetSearchText(const QString& text);

    void accept() override;

private:
    const MarketSettings& m_market;
    OpenInNewWindow m_openInNewWindow;
    QLineEdit* m_text;
};
