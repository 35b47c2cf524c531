#pragma once

#include "extract/PublishSettings.h"

#include <QWidget>

#include <map>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

// Page 181 "发布设置": one control for each publishing setting. Every control carries its
// number as object name ("1037"), the way the rest of the application and the tests find it.
class CPublishOptionsPage : public QWidget
{
    Q_OBJECT

public:
    enum ControlId
    {
        SkuQuantityEdit = 1037,
        TotalQuantityEdit = 1019,
        EmsFeeEdit = 1020,
        ExpressFeeEdit = 1021,
        MailFeeEdit = 1022,
        ProvinceEdit = 1079,
        CityEdit = 1080,
        PricePercentEdit = 1081,
        PrefixEdit = 1082,
        SuffixEdit = 1083,
        FindEdit = 1084,
        ReplaceEdit = 1085,
        AddRadio = 1030,
        FindReplaceRadio = 1031,
        PrefixCheck = 1023,
        SuffixCheck = 1052,
        InvoiceCheck = 1053,
        WarrantyCheck = 1054,
        AutoRelistCheck = 1055,
        ShopWindowCheck = 1056,
        PostageTemplateCheck = 1057,
        FindLabel = 1073,
        ReplaceLabel = 1074,
        ValidityCombo = 1043,
        FreightCombo = 1044,
        PostageTemplateCombo = 1045,
    };

    explicit CPublishOptionsPage(QWidget* parent = nullptr);

    // Page start: the controls show the settings.
    void ShowSettings(const PublishSettings& settings);
    // The controls' values back into the settings (every field the page shows).
    void StoreSettings(PublishSettings& settings) const;

    // Whether every entry can be saved: digits only in the quantities and fees, a whole
    // percentage from 1 to 1000 in the price. Empty entries are fine.
    bool EntriesValid() const;
    // The line under the entries that names every entry that cannot be saved and why ("价格只能填写
    // 1到1000的整数"); empty while all are fine.
    QLabel* EntriesNote() const;

signals:
    // An entry was edited; allValid as EntriesValid() tells.
    void EntriesChecked(bool allValid);

private:
    QLineEdit* AddEdit(ControlId id);
    // An edit whose every change checks the entries.
    QLineEdit* AddCheckedEdit(ControlId id);
    // The label of a checked entry, with the name its note gives it.
    QLabel* AddEntryLabel(ControlId id);
    QCheckBox* AddCheck(ControlId id, const QString& text);
    QComboBox* AddCombo(ControlId id, const QStringList& items);
    QLabel* AddLabel(const QString& text, int id = 0);
    QWidget* Control(ControlId id) const;
    QString EditText(ControlId id) const;

    void LayOutQuantities(QGridLayout* grid, int& row);
    void LayOutFreight(QGridLayout* grid, int& row);
    void LayOutNaming(QGridLayout* grid, int& row);
    void LayOutFlags(QGridLayout* grid, int& row);

    void ChooseAddMode();
    void ChooseFindReplaceMode();
    void EnableControls(std::initializer_list<ControlId> ids, bool enabled);
    void CheckEntries();

    std::map<int, QWidget*> m_controls;
    QLabel* m_entriesNote{nullptr};
};
