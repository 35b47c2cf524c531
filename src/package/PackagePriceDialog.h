#pragma once

#include "PackageRowEdit.h"

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// "修改价格": the new prices of the rows chosen in "查看数据包", as a percentage of each row's
// price or one price for all of them. OK is offered only for a price that can be one.
class PackagePriceDialog : public QDialog
{
    Q_OBJECT

public:
    // rows: how many rows the change is for, as the dialog tells the seller.
    explicit PackagePriceDialog(int rows, QWidget* parent = nullptr);

    PriceChange Change() const;

private:
    void EnableOk();

    QRadioButton* m_byPercent{nullptr};
    QSpinBox* m_percent{nullptr};
    QRadioButton* m_fixed{nullptr};
    QLineEdit* m_price{nullptr};
    QDialogButtonBox* m_buttons{nullptr};
};
