#pragma once

#include "uisupport/TemplateDialog.h"

class QLineEdit;
struct MarketSettings;

// The search dialog (template 192, "对话"): the title of an archived item as the search text,
// which the seller may change; "搜索" opens the marketplace's search for it in a new browser
// window (SearchRequested), "取消" searches nothing.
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

    explicit CSearchDlg(const MarketSettings& market, QWidget* parent = nullptr);

    void SetSearchText(const QString& text);

    void accept() override;

signals:
    // The search's address is to open in a new browser window of the main frame.
    void SearchRequested(const QString& address);

private:
    const MarketSettings& m_market;
    QLineEdit* m_text;
};
