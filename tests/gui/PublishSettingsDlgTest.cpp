/*
 * Drives the publish settings dialog through its controls and checks what reaches the settings in
 * memory and the file on disk. A test fills the settings, opens the dialog, changes controls and
 * then saves or rejects; only a save that finds no wrong number carries the entries over. Text is
 * Unicode in the controls and GBK in the settings. The last test holds the tool tips against the
 * help page.
 */
#include "FileBytes.h"
#include "app/CPublishOptionsPage.h"
#include "app/CPublishSettingsDlg.h"
#include "extract/PublishSettingsFile.h"
#include "platform/CodePage.h"

#include "GuiTestApplication.h"
#include "TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using Id = CPublishOptionsPage::ControlId;
using Field = PublishSettings::Field;

// Settings and path have to be set before Open, which hands both to the dialog.
class PublishSettingsDlgTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { GuiTestApplication(); }

    // The page's controls carry their numeric id as object name. The result is null when no
    // control of that type has the id, so asking for the wrong type fails like a missing control.
    template <typename Control> Control* Find(Id id) const
    {
        return m_dialog->Page()->findChild<Control*>(QString::number(id));
    }

    bool Enabled(std::initializer_list<Id> ids) const
    {
        bool all = true;
        for (Id id : ids)
            all = all && m_dialog->Page()->findChild<QWidget*>(QString::number(id))->isEnabled();
        return all;
    }

    // Not the opposite of Enabled: for a list with one enabled and one disabled control both give
    // false, so each check speaks for the whole list.
    bool Disabled(std::initializer_list<Id> ids) const
    {
        bool none = true;
        for (Id id : ids)
            none = none && !m_dialog->Page()->findChild<QWidget*>(QString::number(id))->isEnabled();
        return none;
    }

    void Open() { m_dialog = std::make_unique<CPublishSettingsDlg>(m_settings, m_path); }

    // The order matters: the path is built from the folder, and the dialog, declared last, is
    // destroyed before the settings it writes to.
    TempFolder m_folder;
    QString m_path = QString::fromStdString((m_folder / "set.txt").string());
    PublishSettings m_settings;
    std::unique_ptr<CPublishSettingsDlg> m_dialog;
};

} // namespace

// With empty settings the find-and-replace mode is chosen and both combos stand on their second
// entry. Saving turns what is shown into "F", "1" and "1" and the unchecked flags into "F"; the
// other fields stay empty.
TEST_F(PublishSettingsDlgTest, SavingAFreshStartWritesTheChoicesTheEmptyFieldsShow)
{
    Open();
    EXPECT_TRUE(Find<QRadioButton>(Id::FindReplaceRadio)->isChecked());
    EXPECT_EQ(Find<QComboBox>(Id::FreightCombo)->currentText(), "淘宝卖家");
    EXPECT_EQ(Find<QComboBox>(Id::ValidityCombo)->currentText(), "14天");

    m_dialog->Save();

    PublishSettings expected;
    expected[Field::NameMode] = "F";
    expected[Field::FreightPayer] = "1";
    expected[Field::ValidityChoice] = "1";
    for (Field flag : {Field::PrefixOn, Field::SuffixOn, Field::InvoiceOn, Field::WarrantyOn,
                       Field::AutoRelistOn, Field::ShopWindowOn, Field::PostageTemplateOn})
        expected[flag] = "F";
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(m_dialog->Saved());
    EXPECT_EQ(m_settings.Fields, expected.Fields);
    EXPECT_EQ(FileBytes(m_path.toStdString()), EncodePublishSettings(expected));
}

TEST_F(PublishSettingsDlgTest, ControlsShowTheSettingsAndSaveTheirChangesAsGbk)
{
    m_settings[Field::Unused1] = "x";
    m_settings[Field::Unused2] = "kept";
    m_settings[Field::NameMode] = "T";
    // The stored digit is the combo's index: "0" shows the first entry, the buyer or 7 days, and
    // "1" the second, the seller or 14 days.
    m_settings[Field::FreightPayer] = "0";
    m_settings[Field::ValidityChoice] = "0";
    m_settings[Field::PrefixOn] = "T";
    m_settings[Field::Province] = CodePage::Utf8ToGbk("浙江");
    Open();

    EXPECT_TRUE(Find<QRadioButton>(Id::AddRadio)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(Id::PrefixCheck)->isChecked());
    EXPECT_EQ(Find<QComboBox>(Id::FreightCombo)->currentText(), "淘宝买家");
    EXPECT_EQ(Find<QComboBox>(Id::ValidityCombo)->currentText(), "7天");
    EXPECT_EQ(Find<QLineEdit>(Id::ProvinceEdit)->text(), "浙江");
    EXPECT_TRUE(Disabled({Id::FindLabel, Id::FindEdit, Id::ReplaceLabel, Id::ReplaceEdit}));
    EXPECT_TRUE(Enabled({Id::PrefixCheck, Id::PrefixEdit, Id::SuffixCheck, Id::SuffixEdit}));

    // The two radios switch two groups of controls against each other, so both groups are checked
    // after each choice.
    Find<QRadioButton>(Id::FindReplaceRadio)->click();
    EXPECT_TRUE(Disabled({Id::PrefixCheck, Id::PrefixEdit, Id::SuffixCheck, Id::SuffixEdit}));
    EXPECT_TRUE(Enabled({Id::FindLabel, Id::FindEdit, Id::ReplaceLabel, Id::ReplaceEdit}));
    Find<QLineEdit>(Id::FindEdit)->setText("旧款");
    Find<QLineEdit>(Id::ReplaceEdit)->setText("新款");
    Find<QCheckBox>(Id::WarrantyCheck)->setChecked(true);
    Find<QComboBox>(Id::FreightCombo)->setCurrentIndex(1);

    m_dialog->Save();

    // The two unused fields fare differently: a save empties the first and keeps the second as it
    // was.
    EXPECT_EQ(m_settings[Field::Unused1], "");
    EXPECT_EQ(m_settings[Field::Unused2], "kept");
    EXPECT_EQ(m_settings[Field::NameMode], "F");
    // The prefix box is disabled in this mode but still checked, and its state is saved all the
    // same.
    EXPECT_EQ(m_settings[Field::PrefixOn], "T");
    EXPECT_EQ(m_settings[Field::WarrantyOn], "T");
    EXPECT_EQ(m_settings[Field::FreightPayer], "1");
    EXPECT_EQ(m_settings[Field::ValidityChoice], "0");
    EXPECT_EQ(m_settings[Field::FindText], CodePage::Utf8ToGbk("旧款"));
    EXPECT_EQ(m_settings[Field::ReplaceText], CodePage::Utf8ToGbk("新款"));
    EXPECT_EQ(m_settings[Field::Province], CodePage::Utf8ToGbk("浙江"));
    PublishSettings reloaded;
    // Reading the file back must give the same fields, GBK bytes included.
    EXPECT_EQ(LoadPublishSettings(m_path.toStdString(), reloaded), 1);
    EXPECT_EQ(reloaded.Fields, m_settings.Fields);
}

// Typing changes only the control; the settings are written on saving, so a rejected dialog has
// nothing to undo.
TEST_F(PublishSettingsDlgTest, QuitLeavesSettingsAndFileAlone)
{
    m_settings[Field::City] = "a";
    Open();
    Find<QLineEdit>(Id::CityEdit)->setText("b");
    m_dialog->reject();
    EXPECT_EQ(m_settings[Field::City], "a");
    EXPECT_FALSE(std::filesystem::exists(m_path.toStdString()));
}

// The dialog closes all the same and the new values stay in memory; Saved() lets the caller
// tell the user the file was not written.
TEST_F(PublishSettingsDlgTest, AFileThatCannotBeWrittenIsReportedNotHidden)
{
    m_path = QString::fromStdString(m_folder.Path().string()); // a folder, not a file
    Open();
    Find<QLineEdit>(Id::CityEdit)->setText("b");
    m_dialog->Save();
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(m_dialog->Saved());
    EXPECT_EQ(m_settings[Field::City], "b");
}

// Empty entries are allowed. Fees and quantities take digits only, so a sign, a space, a decimal
// point or full-width digits are refused. The price takes whole numbers with both limits included:
// 1000 passes, 0 and 1001 do not.
TEST_F(PublishSettingsDlgTest, WrongNumbersAreNotedUnderTheEntriesAndCannotBeSaved)
{
    struct Case
    {
        Id Entry;
        const char* Text;
        const char* Note; // empty: the entry can be saved
    };
    const char* price = "价格只能填写1到1000的整数";
    const Case cases[] = {
        {Id::SkuQuantityEdit, "200", ""},
        {Id::SkuQuantityEdit, "20 0", "每种销售属性宝贝数量只能填写数字"},
        {Id::TotalQuantityEdit, "-1", "没有销售属性宝贝的总体数量只能填写数字"},
        {Id::EmsFeeEdit, "12.5", "EMS邮费只能填写数字"},
        {Id::ExpressFeeEdit, "１０", "快递邮费只能填写数字"},
        {Id::MailFeeEdit, "", ""},
        {Id::MailFeeEdit, "x", "平邮邮费只能填写数字"},
        {Id::PricePercentEdit, "120", ""},
        {Id::PricePercentEdit, "1000", ""},
        {Id::PricePercentEdit, "", ""},
        {Id::PricePercentEdit, "0", price},
        {Id::PricePercentEdit, "1001", price},
        {Id::PricePercentEdit, "12.5", price},
        {Id::PricePercentEdit, "120%", price},
    };
    Open();
    m_dialog->show();
    auto* save = m_dialog->findChild<QPushButton*>("IDOK");
    QLabel* note = m_dialog->Page()->EntriesNote();
    // Taken once the dialog is shown, as the position that every later note must leave unchanged.
    const QRect entriesBefore = Find<QLineEdit>(Id::SkuQuantityEdit)->geometry();
    for (const Case& test : cases) {
        Find<QLineEdit>(test.Entry)->setText(QString::fromUtf8(test.Text));
        // Lets a pending layout run, so that a shift caused by the note would be seen in the
        // geometry below.
        QApplication::processEvents();
        const bool wrong = *test.Note != '\0';
        EXPECT_EQ(note->text(), QString::fromUtf8(test.Note)) << test.Entry << " " << test.Text;
        EXPECT_EQ(save->isEnabled(), !wrong) << test.Entry << " " << test.Text;
        EXPECT_EQ(Find<QLineEdit>(Id::SkuQuantityEdit)->geometry(), entriesBefore)
            << "a note moves no entry: " << test.Entry << " " << test.Text;
        // An empty entry is valid, so the next case starts without a wrong value left over and its
        // note stands alone.
        Find<QLineEdit>(test.Entry)->clear();
    }
}

// A wrong value kept from an earlier version is shown with its note, and nothing is saved until
// it is mended.
TEST_F(PublishSettingsDlgTest, SettingsWithAWrongNumberOpenNotedAndSaveOnlyOnceMended)
{
    m_settings[Field::PricePercent] = "abc";
    m_settings[Field::EmsFee] = "12.5";
    Open();
    auto* save = m_dialog->findChild<QPushButton*>("IDOK");
    EXPECT_FALSE(save->isEnabled());
    QLabel* note = m_dialog->Page()->EntriesNote();
    // Both faults are named at once, joined by a full-width semicolon, the fee before the price
    // although the price was set first.
    EXPECT_EQ(note->text(), "EMS邮费只能填写数字；价格只能填写1到1000的整数");

    // Called directly, past the disabled button: Save itself has to refuse wrong numbers, leaving
    // the dialog unaccepted and no file behind.
    m_dialog->Save();
    EXPECT_NE(m_dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(std::filesystem::exists(m_path.toStdString()));

    // Mending one of two entries shortens the note but keeps the button disabled; it comes back
    // only with the last one.
    Find<QLineEdit>(Id::PricePercentEdit)->setText("120");
    EXPECT_FALSE(save->isEnabled()) << "the fee is still wrong";
    EXPECT_EQ(note->text(), "EMS邮费只能填写数字");
    Find<QLineEdit>(Id::EmsFeeEdit)->setText("12");
    EXPECT_TRUE(save->isEnabled());
    m_dialog->Save();
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_settings[Field::PricePercent], "120");
    EXPECT_EQ(m_settings[Field::EmsFee], "12");
}

// Three flags are kept with the settings but shape no row: their tool tips and the help page say
// so in the same words, and the help page takes the location of live items from the settings.
TEST_F(PublishSettingsDlgTest, FlagsThatShapeNoRowSaySoLikeTheHelpPage)
{
    const QString storedOnly = "只保存在设置里并显示在这里，不改变数据包里的宝贝。";
    Open();
    for (Id id : {Id::AutoRelistCheck, Id::ShopWindowCheck, Id::PostageTemplateCheck})
        EXPECT_EQ(Find<QCheckBox>(id)->toolTip(), storedOnly) << id;
    // Invoice and warranty have no such tip, so the sentence marks just the three flags above.
    for (Id id : {Id::InvoiceCheck, Id::WarrantyCheck})
        EXPECT_EQ(Find<QCheckBox>(id)->toolTip(), "") << id;

    // Read from the source tree. The row below is searched with the same string as the tool tips,
    // so changing the wording in one place alone fails the test.
    const QString help =
        QString::fromStdString(FileBytes(std::string(KELVO_SOURCE_DIR) + "/res/help.html"));
    EXPECT_TRUE(help.contains("<tr><td>自动重发、橱窗推荐、邮费模板</td><td>" + storedOnly));
    EXPECT_TRUE(help.contains("<tr><td>发票、保修</td><td>勾选表示“是”。"));
    EXPECT_TRUE(help.contains("从当前窗口下载的宝贝都用这里的所在地"));
    EXPECT_FALSE(help.contains("类目、所在地、属性")) << "a live item's location is not copied";
}
