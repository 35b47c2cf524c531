/*
 * Builds a page of input controls for the publishing settings, copies values between those
 * controls and a PublishSettings, and checks the number entries while they are edited. The Add
 * functions enter controls in m_controls under their numbers, and later code fetches them through
 * Control() and casts them to their concrete type. Fixed tables tie control numbers to settings
 * fields and to entry rules, so loading, storing and checking are loops over rows. A change in a
 * checked edit runs CheckEntries, which rewrites the note line and emits EntriesChecked.
 */
#include "app/CPublishOptionsPage.h"

#include "package/PriceMarkup.h"
#include "platform/QtCodePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <iterator>

namespace {

using Id = CPublishOptionsPage::ControlId;

// "自动重发", "橱窗推荐" and "邮费模板" are kept with the settings, but the package is written
// without them; their tool tips say so, in the words of the help page.
const QString StoredOnlyNote = QStringLiteral("只保存在设置里并显示在这里，不改变数据包里的宝贝。");

struct FieldControl
{
    Id Control;
    PublishSettings::Field Field;
};

// ShowSettings and StoreSettings both walk this table, so one row here covers loading and saving.
// The control of a row must be a QLineEdit created by the constructor, because the loops use
// static_cast and nothing checks the type.
const FieldControl EditFields[] = {
    {Id::SkuQuantityEdit, PublishSettings::SkuQuantity},
    {Id::TotalQuantityEdit, PublishSettings::TotalQuantity},
    {Id::EmsFeeEdit, PublishSettings::EmsFee},
    {Id::ExpressFeeEdit, PublishSettings::ExpressFee},
    {Id::MailFeeEdit, PublishSettings::MailFee},
    {Id::ProvinceEdit, PublishSettings::Province},
    {Id::CityEdit, PublishSettings::City},
    {Id::PricePercentEdit, PublishSettings::PricePercent},
    {Id::PrefixEdit, PublishSettings::PrefixText},
    {Id::SuffixEdit, PublishSettings::SuffixText},
    {Id::FindEdit, PublishSettings::FindText},
    {Id::ReplaceEdit, PublishSettings::ReplaceText},
};

// The same arrangement for on/off fields: these controls are cast to QCheckBox, and the fields are
// stored as "T" or "F".
const FieldControl CheckFields[] = {
    {Id::PrefixCheck, PublishSettings::PrefixOn},
    {Id::SuffixCheck, PublishSettings::SuffixOn},
    {Id::InvoiceCheck, PublishSettings::InvoiceOn},
    {Id::WarrantyCheck, PublishSettings::WarrantyOn},
    {Id::AutoRelistCheck, PublishSettings::AutoRelistOn},
    {Id::ShopWindowCheck, PublishSettings::ShopWindowOn},
    {Id::PostageTemplateCheck, PublishSettings::PostageTemplateOn},
};

std::string Flag(bool on)
{
    return on ? "T" : "F";
}

// Empty text passes because the search finds no offending character in it. "12" passes too, while
// "1.5" and "-3" are refused at the point and the minus sign.
bool IsDigitsOrEmpty(const std::string& text)
{
    return text.find_first_not_of("0123456789") == std::string::npos;
}

// A result of 0 from ReadPercent counts as a refusal here, so empty text has to be let through
// before the call.
bool IsPercentOrEmpty(const std::string& text)
{
    return text.empty() || PriceMarkup::ReadPercent(text) != 0;
}

// An entry the listing tool takes as a number: its label, the rule it must keep and the note that
// says so.
struct CheckedEntry
{
    Id Control;
    const char* Name;
    bool (*Accepts)(const std::string& text);
    const char* Note;
};

const char* const DigitsNote = "只能填写数字";

// The row order is the order in which CheckEntries joins the notes. Name serves both as the label
// on the page and as the start of the note, so the two agree.
const CheckedEntry CheckedEntries[] = {
    {Id::SkuQuantityEdit, "每种销售属性宝贝数量", IsDigitsOrEmpty, DigitsNote},
    {Id::TotalQuantityEdit, "没有销售属性宝贝的总体数量", IsDigitsOrEmpty, DigitsNote},
    {Id::EmsFeeEdit, "EMS邮费", IsDigitsOrEmpty, DigitsNote},
    {Id::ExpressFeeEdit, "快递邮费", IsDigitsOrEmpty, DigitsNote},
    {Id::MailFeeEdit, "平邮邮费", IsDigitsOrEmpty, DigitsNote},
    {Id::PricePercentEdit, "价格", IsPercentOrEmpty, "只能填写1到1000的整数"},
};

// The search result is dereferenced without a test for the end of the table, so id must have a row
// in CheckedEntries. Give a new checked entry its row before passing its number to AddEntryLabel.
const CheckedEntry& CheckedEntryOf(Id id)
{
    return *std::find_if(std::begin(CheckedEntries), std::end(CheckedEntries),
                         [id](const CheckedEntry& entry) { return entry.Control == id; });
}

// The rule sees the GBK bytes that StoreSettings would store, not the Unicode text. A full-width
// digit therefore fails the digits rule, since its GBK form is two bytes and the first is no ASCII
// digit.
bool Accepts(const CheckedEntry& entry, const QString& text)
{
    return entry.Accepts(QtCodePage::ToGbk(text));
}

} // namespace

// The row counter goes by reference through the LayOut functions, each of which leaves it at the
// next free row. The note label is created after the checked edits, and CheckEntries writes to it,
// so no checked edit may be given text before the label exists.
CPublishOptionsPage::CPublishOptionsPage(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(AddLabel(QStringLiteral("下载历史宝贝时，不需要设置宝贝数量")), row++, 0, 1, 6);
    LayOutQuantities(grid, row);
    LayOutFreight(grid, row);
    LayOutNaming(grid, row);
    LayOutFlags(grid, row);
    // A line of its own, kept while empty, so that a note never moves an entry.
    m_entriesNote = new QLabel(this);
    m_entriesNote->setObjectName(QStringLiteral("EntriesNote"));
    m_entriesNote->setStyleSheet(QStringLiteral("color: red"));
    m_entriesNote->setWordWrap(true);
    m_entriesNote->setMinimumHeight(m_entriesNote->fontMetrics().height());
    grid->addWidget(m_entriesNote, row++, 0, 1, 6);
    // The row now lies below the note and holds nothing. It takes all spare height, which keeps
    // the entries together at the top.
    grid->setRowStretch(row, 1);
}

void CPublishOptionsPage::LayOutQuantities(QGridLayout* grid, int& row)
{
    grid->addWidget(AddEntryLabel(SkuQuantityEdit), row, 0, 1, 2);
    grid->addWidget(AddCheckedEdit(SkuQuantityEdit), row, 2);
    grid->addWidget(AddEntryLabel(TotalQuantityEdit), row, 3, 1, 2);
    // The increment sits in the last widget of a grid row: this edit still uses the current row,
    // and the next widget starts a new one.
    grid->addWidget(AddCheckedEdit(TotalQuantityEdit), row++, 5);
    grid->addWidget(AddLabel(QStringLiteral("有效期")), row, 0);
    // The item order is part of the stored format: StoreSettings writes index 0 as "0" and index 1
    // as "1", so "14天" is saved as "1".
    grid->addWidget(AddCombo(ValidityCombo, {QStringLiteral("7天"), QStringLiteral("14天")}), row,
                    1);
    grid->addWidget(AddLabel(QStringLiteral("运费承担")), row, 3);
    // The order matters here as well: "淘宝买家" is stored as "0" and "淘宝卖家" as "1".
    grid->addWidget(
        AddCombo(FreightCombo, {QStringLiteral("淘宝买家"), QStringLiteral("淘宝卖家")}), row++, 4);
}

void CPublishOptionsPage::LayOutFreight(QGridLayout* grid, int& row)
{
    grid->addWidget(AddEntryLabel(EmsFeeEdit), row, 0);
    grid->addWidget(AddCheckedEdit(EmsFeeEdit), row, 1);
    grid->addWidget(AddEntryLabel(ExpressFeeEdit), row, 2);
    grid->addWidget(AddCheckedEdit(ExpressFeeEdit), row, 3);
    grid->addWidget(AddEntryLabel(MailFeeEdit), row, 4);
    grid->addWidget(AddCheckedEdit(MailFeeEdit), row++, 5);
    grid->addWidget(AddLabel(QStringLiteral("所在省")), row, 0);
    grid->addWidget(AddEdit(ProvinceEdit), row, 1);
    grid->addWidget(AddLabel(QStringLiteral("所在市")), row, 2);
    grid->addWidget(AddEdit(CityEdit), row, 3);
    grid->addWidget(AddEntryLabel(PricePercentEdit), row, 4);
    // The edit and its "%×原价" label share one grid cell through this nested layout, which
    // addLayout hands over to the grid.
    auto* percent = new QHBoxLayout;
    percent->addWidget(AddCheckedEdit(PricePercentEdit));
    percent->addWidget(AddLabel(QStringLiteral("%×原价")));
    grid->addLayout(percent, row++, 5);
}

// The radio buttons have no Add function, so this method sets their object names and enters them
// in m_controls itself. Without those entries Control() could not find them.
void CPublishOptionsPage::LayOutNaming(QGridLayout* grid, int& row)
{
    auto* add = new QRadioButton(QStringLiteral("增加"), this);
    auto* findReplace = new QRadioButton(QStringLiteral("查找并替换"), this);
    add->setObjectName(QString::number(AddRadio));
    findReplace->setObjectName(QString::number(FindReplaceRadio));
    m_controls[AddRadio] = add;
    m_controls[FindReplaceRadio] = findReplace;
    auto* modes = new QButtonGroup(this);
    modes->addButton(add);
    modes->addButton(findReplace);
    // The clicked signal comes from the user and not from setChecked, which is why ShowSettings
    // calls the matching Choose function itself.
    connect(add, &QRadioButton::clicked, this, &CPublishOptionsPage::ChooseAddMode);
    connect(findReplace, &QRadioButton::clicked, this, &CPublishOptionsPage::ChooseFindReplaceMode);

    grid->addWidget(AddLabel(QStringLiteral("名称")), row, 0);
    grid->addWidget(add, row, 1);
    grid->addWidget(AddCheck(PrefixCheck, QStringLiteral("前缀")), row, 2);
    grid->addWidget(AddEdit(PrefixEdit), row, 3);
    grid->addWidget(AddCheck(SuffixCheck, QStringLiteral("后缀")), row, 4);
    grid->addWidget(AddEdit(SuffixEdit), row++, 5);
    grid->addWidget(findReplace, row, 1);
    grid->addWidget(AddLabel(QStringLiteral("查找"), FindLabel), row, 2);
    grid->addWidget(AddEdit(FindEdit), row, 3);
    grid->addWidget(AddLabel(QStringLiteral("替换为"), ReplaceLabel), row, 4);
    grid->addWidget(AddEdit(ReplaceEdit), row++, 5);
}

void CPublishOptionsPage::LayOutFlags(QGridLayout* grid, int& row)
{
    auto* flags = new QHBoxLayout;
    flags->addWidget(AddCheck(InvoiceCheck, QStringLiteral("发票")));
    flags->addWidget(AddCheck(WarrantyCheck, QStringLiteral("保修")));
    for (QCheckBox* storedOnly : {AddCheck(AutoRelistCheck, QStringLiteral("自动重发")),
                                  AddCheck(ShopWindowCheck, QStringLiteral("橱窗推荐")),
                                  AddCheck(PostageTemplateCheck, QStringLiteral("邮费模板"))}) {
        storedOnly->setToolTip(StoredOnlyNote);
        flags->addWidget(storedOnly);
    }
    flags->addWidget(AddCombo(PostageTemplateCombo, {}));
    flags->addStretch(1);
    grid->addLayout(flags, row++, 0, 1, 6);
}

// The page is the parent and so owns the edit; m_controls only refers to it. An id must be used
// once, since a second control with the same number would replace the first in the map while both
// stayed on the page.
QLineEdit* CPublishOptionsPage::AddEdit(ControlId id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    m_controls[id] = edit;
    return edit;
}

// textChanged also fires when setText changes the text, so ShowSettings brings the note up to date
// without calling CheckEntries.
QLineEdit* CPublishOptionsPage::AddCheckedEdit(ControlId id)
{
    QLineEdit* edit = AddEdit(id);
    connect(edit, &QLineEdit::textChanged, this, &CPublishOptionsPage::CheckEntries);
    return edit;
}

QLabel* CPublishOptionsPage::AddEntryLabel(ControlId id)
{
    return AddLabel(QString::fromUtf8(CheckedEntryOf(id).Name));
}

QCheckBox* CPublishOptionsPage::AddCheck(ControlId id, const QString& text)
{
    auto* check = new QCheckBox(text, this);
    check->setObjectName(QString::number(id));
    m_controls[id] = check;
    return check;
}

QComboBox* CPublishOptionsPage::AddCombo(ControlId id, const QStringList& items)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::number(id));
    combo->addItems(items);
    m_controls[id] = combo;
    return combo;
}

// An id of 0 marks a plain caption that is never looked up. A label with a number enters the map
// so that EnableControls can grey it together with its edit.
QLabel* CPublishOptionsPage::AddLabel(const QString& text, int id)
{
    auto* label = new QLabel(text, this);
    if (id != 0) {
        label->setObjectName(QString::number(id));
        m_controls[id] = label;
    }
    return label;
}

// An id that was never added makes at() throw std::out_of_range. The caller must cast to the type
// the control was created with.
QWidget* CPublishOptionsPage::Control(ControlId id) const
{
    return m_controls.at(id);
}

void CPublishOptionsPage::ShowSettings(const PublishSettings& settings)
{
    for (const FieldControl& edit : EditFields)
        static_cast<QLineEdit*>(Control(edit.Control))
            ->setText(QtCodePage::FromGbk(settings[edit.Field]));
    // Any value other than "T", an empty one included, selects find and replace.
    if (settings[PublishSettings::NameMode] == "T") {
        static_cast<QRadioButton*>(Control(AddRadio))->setChecked(true);
        ChooseAddMode();
    } else {
        static_cast<QRadioButton*>(Control(FindReplaceRadio))->setChecked(true);
        ChooseFindReplaceMode();
    }
    // Only "0" selects the first item. An empty or unknown value shows the second one and is
    // written back as "1" by the next StoreSettings.
    static_cast<QComboBox*>(Control(FreightCombo))
        ->setCurrentIndex(settings[PublishSettings::FreightPayer] == "0" ? 0 : 1);
    static_cast<QComboBox*>(Control(ValidityCombo))
        ->setCurrentIndex(settings[PublishSettings::ValidityChoice] == "0" ? 0 : 1);
    static_cast<QComboBox*>(Control(PostageTemplateCombo))->setCurrentIndex(0);
    for (const FieldControl& check : CheckFields)
        static_cast<QCheckBox*>(Control(check.Control))->setChecked(settings.IsOn(check.Field));
}

// Nothing is validated here, so the caller asks EntriesValid() first. Texts of disabled edits are
// stored too, and fields without a control on the page keep the value they had.
void CPublishOptionsPage::StoreSettings(PublishSettings& settings) const
{
    for (const FieldControl& edit : EditFields)
        settings[edit.Field] =
            QtCodePage::ToGbk(static_cast<QLineEdit*>(Control(edit.Control))->text());
    settings[PublishSettings::NameMode] =
        Flag(static_cast<QRadioButton*>(Control(AddRadio))->isChecked());
    settings[PublishSettings::FreightPayer] =
        static_cast<QComboBox*>(Control(FreightCombo))->currentIndex() != 0 ? "1" : "0";
    settings[PublishSettings::ValidityChoice] =
        static_cast<QComboBox*>(Control(ValidityCombo))->currentIndex() != 0 ? "1" : "0";
    for (const FieldControl& check : CheckFields)
        settings[check.Field] = Flag(static_cast<QCheckBox*>(Control(check.Control))->isChecked());
}

// Disabling leaves texts and check marks in place, so a user who switches modes and back finds the
// earlier input again.
void CPublishOptionsPage::ChooseAddMode()
{
    EnableControls({FindLabel, FindEdit, ReplaceLabel, ReplaceEdit}, false);
    EnableControls({PrefixCheck, PrefixEdit, SuffixCheck, SuffixEdit}, true);
}

void CPublishOptionsPage::ChooseFindReplaceMode()
{
    EnableControls({PrefixCheck, PrefixEdit, SuffixCheck, SuffixEdit}, false);
    EnableControls({FindLabel, FindEdit, ReplaceLabel, ReplaceEdit}, true);
}

void CPublishOptionsPage::EnableControls(std::initializer_list<ControlId> ids, bool enabled)
{
    for (ControlId id : ids)
        Control(id)->setEnabled(enabled);
}

// Uses the same table and rule as CheckEntries, so the answer matches the signal, but stops at the
// first refused entry.
bool CPublishOptionsPage::EntriesValid() const
{
    for (const CheckedEntry& entry : CheckedEntries) {
        if (!Accepts(entry, EditText(entry.Control)))
            return false;
    }
    return true;
}

QLabel* CPublishOptionsPage::EntriesNote() const
{
    return m_entriesNote;
}

QString CPublishOptionsPage::EditText(ControlId id) const
{
    return static_cast<QLineEdit*>(Control(id))->text();
}

// The whole table is checked on every edit, because the note lists all refused entries and not
// just the one being typed in. With "1a" as EMS fee and "-2" as mail fee it reads
// "EMS邮费只能填写数字；平邮邮费只能填写数字".
void CPublishOptionsPage::CheckEntries()
{
    QStringList notes;
    for (const CheckedEntry& entry : CheckedEntries) {
        if (!Accepts(entry, EditText(entry.Control)))
            notes.append(QString::fromUtf8(entry.Name) + QString::fromUtf8(entry.Note));
    }
    m_entriesNote->setText(notes.join(QStringLiteral("；")));
    // Sent after the note is set, so a receiver that reads EntriesNote() sees the text that
    // belongs to this result. It is sent even when the validity has not changed.
    emit EntriesChecked(notes.isEmpty());
}
