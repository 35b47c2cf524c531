// '查看数据包': the package's rows with their pictures and problems, following a download, rows
// taken out after the seller confirms, titles and prices changed and the last change taken back.

#include "FileBytes.h"
#include "PackageFolder.h"
#include "ShellFixture.h"

#include "app/CommandIds.h"
#include "package/CPackageViewDlg.h"
#include "package/PackageFileRewrite.h"
#include "package/PackageLines.h"
#include "package/PackageReview.h"
#include "package/PackageRowEdit.h"
#include "package/PackageTableModel.h"
#include "platform/FolderLock.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>

namespace {

namespace fs = std::filesystem;

// Tests the window over package files in the fixture's folder, comparing the bytes on disk as well
// as the table. An answer to a dialog or question has to be queued before the click that asks for
// it, because the asking is over when click() returns.
class PackageViewDlgTest : public PackageFolderTest
{
protected:
    static void SetUpTestSuite() { GuiTestApplication(); }
    void SetUp() override
    {
        UserPrompts::SetTestMode(true);
        // Drops messages an earlier test left behind, since the tests compare the whole list of
        // messages exactly.
        UserPrompts::TakeMessages();
    }
    void TearDown() override { UserPrompts::SetTestMode(false); }

    // A main picture as the download stores it: picture data under the ".tbi" name.
    void StoreRealPicture(const std::string& packageNumber, const std::string& stem) const
    {
        std::filesystem::create_directories(folder / "output" / packageNumber);
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The format is named because Qt would otherwise choose it by the file's extension, and
        // ".tbi" is not one it knows.
        ASSERT_TRUE(picture.save(
            QString::fromStdString((folder / "output" / packageNumber / (stem + ".tbi")).string()),
            "JPG"));
    }

    // Reads the model as it stands, so with a filter on it returns just the rows that pass, in the
    // order shown.
    static QStringList Column(const QAbstractItemModel& table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table.rowCount(); ++row)
            texts.append(table.index(row, column).data().toString());
        return texts;
    }

    // Select adds to what is selected, which lets several rows gather in the loop; the selection
    // before is therefore cleared first. The Rows flag widens each index to its whole row.
    static void SelectRows(QTableView& table, std::initializer_list<int> rows)
    {
        table.clearSelection();
        for (int row : rows)
            table.selectionModel()->select(table.model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    static std::vector<int> SelectedLines(const QTableView& table)
    {
        std::vector<int> lines;
        for (const QModelIndex& line : table.selectionModel()->selectedRows())
            lines.push_back(line.row());
        // The selection model does not promise rows in table order, so they are sorted before
        // comparing.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // What the package holds now, read afresh: "title price" per row.
    std::vector<std::string> TitlesAndPrices() const
    {
        // A separate review is used so that the result comes from the files and not from what the
        // dialog remembers.
        PackageReview review(Layout());
        review.Refresh();
        std::vector<std::string> rows;
        // The title is converted from GBK, while the price stays the stored text: "128.000000" and
        // "59.90" differ in form as well as in value.
        for (const PackageEntry& entry : review.Entries())
            rows.push_back(CodePage::GbkToUtf8(entry.Title) + " " + entry.Price);
        return rows;
    }

    // The package file as the writer would have made it with these titles.
    std::string PackageWith(std::initializer_list<const char*> titles) const
    {
        // The template's bytes come first and then one row per title, each from Item with the same
        // settings. Comparing a file with this proves that the titles changed and nothing else
        // did, so it cannot serve for a file whose prices were changed.
        std::string bytes = FileBytes(ShippedTemplate);
        for (const char* title : titles)
            bytes +=
                CodePage::GbkToUtf16LeBytes(PackageRowBuilder::BuildRow(Item(title), settings));
        return bytes;
    }

    // Types into the title editor the table has open and leaves it with Enter, as a seller does.
    static void TypeTitle(QTableView& table, const QString& title)
    {
        // The editor is a child of the viewport while it is open. A failed ASSERT here leaves this
        // helper and not the test that called it.
        auto* editor = table.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(title);
        // Enter hands over the text, but the file may be written later; callers wait for the file
        // or the message.
        QTest::keyClick(editor, Qt::Key_Return);
    }

    static QPushButton& Button(const CPackageViewDlg& dialog, const char* name)
    {
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }

    // The replace dialog filled in and confirmed; the question that follows answered yes or no.
    static void QueueReplace(const QString& find, const QString& replacement)
    {
        // The texts are captured by value because the answer runs later, when the dialog opens.
        // The confirming question is not answered here: a test that expects it queues that answer
        // itself.
        UserPrompts::QueueDialogAnswer([find, replacement](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("FindText")->setText(find);
            dialog.findChild<QLineEdit*>("Replacement")->setText(replacement);
            dialog.accept();
        });
    }
};

TEST_F(PackageViewDlgTest, ShowsEveryRowWithItsPictureAndFollowsADownload)
{
    StoreRealPicture("1", "a");
    StoreRealPicture("2", "a");
    Append("1.csv", Item("红色连衣裙"));
    ItemRowValues noPicture = Item("蓝色衬衫");
    // Without a picture name the row is reported as having no main picture, although one is stored
    // in its package's folder.
    noPicture.PictureName.clear();
    Append("1.csv", noPicture);
    Append("2.csv", Item("红色外套"));

    CPackageViewDlg dialog(Layout());
    dialog.show();
    const QAbstractItemModel& table = *dialog.Table().model();
    EXPECT_EQ(Column(table, PackageTableModel::Title),
              (QStringList{"红色连衣裙", "蓝色衬衫", "红色外套"}));
    EXPECT_EQ(Column(table, PackageTableModel::File), (QStringList{"1.csv", "1.csv", "2.csv"}));
    EXPECT_EQ(Column(table, PackageTableModel::Problems), (QStringList{"", "没有主图", ""}));
    EXPECT_EQ(dialog.SummaryText(), "数据包中有3个宝贝(2个文件),其中1个有问题");
    const auto thumbnail =
        table.index(0, PackageTableModel::Picture).data(Qt::DecorationRole).value<QPixmap>();
    // The stored picture is 400 by 300; scaled by 0.12 it is 48 by 36, so its proportions are
    // kept.
    EXPECT_EQ(thumbnail.size(), QSize(48, 36));
    EXPECT_TRUE(table.index(1, PackageTableModel::Picture).data(Qt::DecorationRole).isNull());

    // The two filters are tried one at a time, and each is cleared again so that the next check
    // starts from all the rows.
    dialog.findChild<QCheckBox*>("OnlyProblems")->setChecked(true);
    EXPECT_EQ(Column(table, PackageTableModel::Title), QStringList{"蓝色衬衫"});
    dialog.findChild<QCheckBox*>("OnlyProblems")->setChecked(false);
    dialog.findChild<QLineEdit*>("FindTitle")->setText("红色");
    EXPECT_EQ(Column(table, PackageTableModel::Title), (QStringList{"红色连衣裙", "红色外套"}));
    dialog.findChild<QLineEdit*>("FindTitle")->clear();

    // A download adds rows while the window shows.
    Append("2.csv", Item("红色外套"));
    // Nobody tells the dialog about the new row: it has to notice the changed file by itself, and
    // the wait allows five of its intervals. The reference to the model stays in use, so the rows
    // must arrive in the same model.
    ASSERT_TRUE(QTest::qWaitFor([&table] { return table.rowCount() == 4; },
                                5 * CPackageViewDlg::FollowIntervalMs));
    // A repeated title marks both rows that carry it, the older one too. One new row therefore
    // raises the rows with problems from 1 to 3.
    EXPECT_EQ(Column(table, PackageTableModel::Problems),
              (QStringList{"", "没有主图", "标题重复", "标题重复"}));
    EXPECT_EQ(dialog.SummaryText(), "数据包中有4个宝贝(2个文件),其中3个有问题");
}

TEST_F(PackageViewDlgTest, TakesChosenRowsOutOnlyWhenConfirmedAndNoDownloadRuns)
{
    Append("1.csv", Item("一"));
    Append("1.csv", Item("二"));
    Append("1.csv", Item("三"));
    const std::string before = FileBytes(PackagePath("1.csv"));
    CPackageViewDlg dialog(Layout());
    dialog.show();
    auto* remove = dialog.findChild<QPushButton*>("RemoveSelected");
    EXPECT_FALSE(remove->isEnabled());
    // The chosen rows are not neighbours: once the first is gone the third has moved up, and a
    // removal that ignored this would take out the wrong row.
    SelectRows(dialog.Table(), {0, 2});
    ASSERT_TRUE(remove->isEnabled());

    {
        // The lock stands for a running download. While it is held the click gives the refusal
        // alone, with no question; the block ends its life before the later clicks.
        FolderLock download(Layout().DownloadLockPath());
        ASSERT_TRUE(download.Take());
        remove->click();
        EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"正在下载宝贝,请等下载完成后再删除!"});
    }
    UserPrompts::QueueQuestionAnswer(false);
    remove->click();
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"确定要从数据包中删除选中的2个宝贝吗?"});
    // After a no the file is the same byte for byte, not merely equal in its number of rows.
    EXPECT_EQ(FileBytes(PackagePath("1.csv")), before);

    UserPrompts::QueueQuestionAnswer(true);
    remove->click();
    EXPECT_EQ(Column(*dialog.Table().model(), PackageTableModel::Title), QStringList{"二"});
    EXPECT_EQ(PackageLines::CountRows(PackagePath("1.csv").string()), 1);
    // The removed rows were the selection, so nothing is left to remove and the button is off
    // again.
    EXPECT_FALSE(remove->isEnabled());
}

TEST_F(PackageViewDlgTest, ATitleIsEditedInItsPlace)
{
    Append("1.csv", Item("红色连衣裙"));
    Append("1.csv", Item("蓝色衬衫"));
    CPackageViewDlg dialog(Layout());
    dialog.show();
    QTableView& table = dialog.Table();
    QPushButton& editTitle = Button(dialog, "EditTitle");
    EXPECT_FALSE(editTitle.isEnabled());
    SelectRows(table, {0, 1});
    EXPECT_FALSE(editTitle.isEnabled()) << "one title at a time";

    // A double click on the title opens its editor.
    SelectRows(table, {1});
    const QModelIndex title = table.model()->index(1, PackageTableModel::Title);
    // visualRect gives viewport coordinates, so the clicks go to the viewport and not to the table
    // around it.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(title).center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(title).center());
    TypeTitle(table, "白色衬衫");
    // The whole file is compared: the second title is new, and the template and the first row are
    // untouched.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return FileBytes(PackagePath("1.csv")) == PackageWith({"红色连衣裙", "白色衬衫"});
    }));
    EXPECT_EQ(Column(*table.model(), PackageTableModel::Title),
              (QStringList{"红色连衣裙", "白色衬衫"}));
    // The edited row is still the selected one after the table shows the new title.
    EXPECT_EQ(SelectedLines(table), std::vector<int>{1});
    EXPECT_TRUE(UserPrompts::TakeMessages().isEmpty());

    // "修改标题" opens it for the selected row; a character GBK lacks is refused and named.
    SelectRows(table, {0});
    editTitle.click();
    TypeTitle(table, QStringLiteral("红色连衣裙😀"));
    QStringList messages;
    ASSERT_TRUE(QTest::qWaitFor([&messages] {
        // Taking the messages empties the queue, so each round adds what it took to a list that
        // outlives the round.
        messages += UserPrompts::TakeMessages();
        return !messages.isEmpty();
    }));
    EXPECT_EQ(messages, QStringList{"标题中的\"😀\"无法保存到数据包中,请换成别的文字"});
    EXPECT_EQ(FileBytes(PackagePath("1.csv")), PackageWith({"红色连衣裙", "白色衬衫"}));

    // What the seller is typing stays while a download adds a row under the open editor; the
    // table shows the new row once the title is changed.
    SelectRows(table, {1});
    editTitle.click();
    auto* editor = table.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("黑色衬衫");
    Append("1.csv", Item("绿色外套"));
    // A fixed wait, because the point is that nothing happens: it is longer than two follow
    // intervals, time enough for a refresh to have closed the editor.
    QTest::qWait(2 * CPackageViewDlg::FollowIntervalMs + 500);
    EXPECT_EQ(editor->text().toStdString(), "黑色衬衫");
    QTest::keyClick(editor, Qt::Key_Return);
    // The edit has to be made on the file as it is now. Written from the rows the window read
    // earlier, it would lose the third row, which came while the editor was open.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return FileBytes(PackagePath("1.csv")) ==
               PackageWith({"红色连衣裙", "黑色衬衫", "绿色外套"});
    }));
    EXPECT_EQ(Column(*table.model(), PackageTableModel::Title),
              (QStringList{"红色连衣裙", "黑色衬衫", "绿色外套"}));
}

TEST_F(PackageViewDlgTest, ATextIsReplacedInTheChosenTitlesOrInAllAfterTheSellerConfirms)
{
    Append("1.csv", Item("某某店红色连衣裙"));
    Append("1.csv", Item("某某店蓝色衬衫"));
    Append("2.csv", Item("某某店外套"));
    const std::string first = FileBytes(PackagePath("1.csv"));
    const std::string second = FileBytes(PackagePath("2.csv"));
    CPackageViewDlg dialog(Layout());
    dialog.show();
    QPushButton& replace = Button(dialog, "ReplaceInTitles");
    // No row is selected here and the button is on all the same: without a selection the
    // replacement covers all titles.
    ASSERT_TRUE(replace.isEnabled());

    QueueReplace("某某店", "我的店");
    UserPrompts::QueueQuestionAnswer(false);
    replace.click();
    // The three titles lie in two files and are asked about in one question; a no leaves both
    // files as they were.
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"将修改3个宝贝的标题,确定吗?"});
    EXPECT_EQ(FileBytes(PackagePath("1.csv")), first);
    EXPECT_EQ(FileBytes(PackagePath("2.csv")), second);

    QueueReplace("某某店", "我的店");
    UserPrompts::QueueQuestionAnswer(true);
    replace.click();
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"将修改3个宝贝的标题,确定吗?"});
    EXPECT_EQ(TitlesAndPrices(),
              (std::vector<std::string>{"我的店红色连衣裙 128.000000", "我的店蓝色衬衫 128.000000",
                                        "我的店外套 128.000000"}));

    // Only the selected rows, which stay selected.
    SelectRows(dialog.Table(), {0, 2});
    // An empty replacement takes the text out. The chosen rows lie in different files, and the row
    // between them keeps its title.
    QueueReplace("我的店", "");
    UserPrompts::QueueQuestionAnswer(true);
    replace.click();
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"将修改2个宝贝的标题,确定吗?"});
    EXPECT_EQ(TitlesAndPrices(),
              (std::vector<std::string>{"红色连衣裙 128.000000", "我的店蓝色衬衫 128.000000",
                                        "外套 128.000000"}));
    EXPECT_EQ(SelectedLines(dialog.Table()), (std::vector<int>{0, 2}));

    // A text no chosen title holds is said so; nothing is asked.
    QueueReplace("别家", "我的店");
    // No answer to a question is queued, since the search ends with the message before there is
    // anything to confirm.
    replace.click();
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"没有宝贝的标题含有\"别家\""});
}

TEST_F(PackageViewDlgTest, PricesOfTheSelectedRowsChangeByAPercentageOrToOnePrice)
{
    Append("1.csv", Item("一"));
    Append("1.csv", Item("二"));
    Append("1.csv", Item("三"));
    CPackageViewDlg dialog(Layout());
    dialog.show();
    QPushButton& changePrices = Button(dialog, "ChangePrices");
    EXPECT_FALSE(changePrices.isEnabled());
    SelectRows(dialog.Table(), {0, 2});
    ASSERT_TRUE(changePrices.isEnabled());

    UserPrompts::QueueDialogAnswer([](QDialog& prices) {
        // 110 percent of 128 is 140.8, written with six decimals as 140.800000. The row between
        // the chosen ones keeps 128.000000.
        prices.findChild<QSpinBox*>("Percent")->setValue(110);
        prices.accept();
    });
    changePrices.click();
    EXPECT_EQ(TitlesAndPrices(),
              (std::vector<std::string>{"一 140.800000", "二 128.000000", "三 140.800000"}));
    EXPECT_EQ(SelectedLines(dialog.Table()), (std::vector<int>{0, 2}));

    SelectRows(dialog.Table(), {1});
    // Starts as true so that the test also fails if the dialog never opens and the answer never
    // runs.
    bool offered = true;
    UserPrompts::QueueDialogAnswer([&offered](QDialog& prices) {
        prices.findChild<QRadioButton*>("FixedPrice")->setChecked(true);
        auto* ok = prices.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        prices.findChild<QLineEdit*>("Price")->setText("5.999");
        offered = ok->isEnabled();
        // The fixed price goes into the file as typed: "59.90" stays "59.90" and gets no further
        // decimals.
        prices.findChild<QLineEdit*>("Price")->setText("59.90");
        ASSERT_TRUE(ok->isEnabled());
        // Clicks the button instead of calling accept(), so the price is confirmed the way a
        // seller does it.
        ok->click();
    });
    changePrices.click();
    EXPECT_FALSE(offered) << "a price of three decimals";
    EXPECT_EQ(TitlesAndPrices(),
              (std::vector<std::string>{"一 140.800000", "二 59.90", "三 140.800000"}));
    // Changing prices asks no confirming question, unlike replacing text in titles.
    EXPECT_TRUE(UserPrompts::TakeMessages().isEmpty());
}

TEST_F(PackageViewDlgTest, TheLastChangeIsTakenBackWhileTheWindowShows)
{
    Append("1.csv", Item("某某店一"));
    Append("1.csv", Item("某某店二"));
    const std::string before = FileBytes(PackagePath("1.csv"));
    CPackageViewDlg dialog(Layout());
    dialog.show();
    QPushButton& undo = Button(dialog, "UndoChange");
    EXPECT_FALSE(undo.isEnabled());
    QueueReplace("某某店", "");
    UserPrompts::QueueQuestionAnswer(true);
    Button(dialog, "ReplaceInTitles").click();
    // Proves that the change reached the file; otherwise an undo that did nothing would pass the
    // next check.
    EXPECT_EQ(FileBytes(PackagePath("1.csv")), PackageWith({"一", "二"}));
    ASSERT_TRUE(undo.isEnabled());

    undo.click();
    // The bytes from before the change are back exactly, and the button goes off because one
    // change at most can be taken back.
    EXPECT_EQ(FileBytes(PackagePath("1.csv")), before);
    EXPECT_EQ(Column(*dialog.Table().model(), PackageTableModel::Title),
              (QStringList{"某某店一", "某某店二"}));
    EXPECT_FALSE(undo.isEnabled());

    // Closing the window forgets the change: nothing is kept beside the package.
    UserPrompts::TakeMessages();
    QueueReplace("某某店", "");
    UserPrompts::QueueQuestionAnswer(true);
    Button(dialog, "ReplaceInTitles").click();
    ASSERT_TRUE(undo.isEnabled());
    const fs::path kept = folder / "output" / PackageFileRewrite::KeptName("1.csv");
    // The kept copy has to exist at this point, or finding it gone after hide() would prove
    // nothing.
    ASSERT_TRUE(fs::exists(kept));
    dialog.hide();
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(fs::exists(kept));
}

TEST_F(PackageViewDlgTest, NothingChangesWhileADownloadRunsOrWhenTheRowChangedMeanwhile)
{
    Append("1.csv", Item("一"));
    Append("1.csv", Item("二"));
    CPackageViewDlg dialog(Layout());
    dialog.show();
    SelectRows(dialog.Table(), {1});
    {
        FolderLock download(Layout().DownloadLockPath());
        ASSERT_TRUE(download.Take());
        const std::string before = FileBytes(PackagePath("1.csv"));
        // These two refuse at the click, before their dialogs open, so no dialog answer is queued
        // for them.
        for (const char* change : {"ReplaceInTitles", "ChangePrices"}) {
            Button(dialog, change).click();
            EXPECT_EQ(UserPrompts::TakeMessages(),
                      QStringList{"正在下载宝贝,请等下载完成后再修改!"})
                << change;
        }
        // A title is refused later than the other changes: the editor still opens, and the message
        // comes once the text is entered.
        Button(dialog, "EditTitle").click();
        TypeTitle(dialog.Table(), "三");
        // Each poll empties the queue, so the message has to match in the very round that takes
        // it.
        ASSERT_TRUE(QTest::qWaitFor([] {
            return UserPrompts::TakeMessages() == QStringList{"正在下载宝贝,请等下载完成后再修改!"};
        }));
        EXPECT_EQ(FileBytes(PackagePath("1.csv")), before);
    }

    // The row is changed elsewhere after the window read it.
    PackageRowEdit elsewhere(Layout(), PackageRowEdit::UndoFiles::None);
    // Rows are counted from 1 here and from 0 in the table: row 2 of the file is the selected
    // table row 1.
    ASSERT_EQ(elsewhere.SetTitle({{"1.csv", 2}, std::nullopt}, "另一个").Status,
              PackageRowEdit::Outcome::Changed);
    const std::string changed = FileBytes(PackagePath("1.csv"));
    // No wait stands between the outside change and this click, so the window still holds the row
    // as it first read it. The dialog is accepted unchanged, and the stale row must be noticed
    // before anything is written.
    UserPrompts::QueueDialogAnswer([](QDialog& prices) { prices.accept(); });
    Button(dialog, "ChangePrices").click();
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"数据包已经改变,请重新选择要修改的宝贝"});
    EXPECT_EQ(FileBytes(PackagePath("1.csv")), changed);
    // The refusal also brings the table up to date, so the seller chooses again from the present
    // titles.
    EXPECT_EQ(Column(*dialog.Table().model(), PackageTableModel::Title),
              (QStringList{"一", "另一个"}));
}

TEST_F(PackageViewDlgTest, ATitleTooLongOrWithABannedWordIsShownWithTheWord)
{
    // The word list is stored in GBK with one word to a line, and written before the dialog is
    // made.
    PackageTestFiles::WriteBytes(folder / "banned-words.txt", PackageTestFiles::Gbk("最好\n"));
    // With a main picture in place, a missing one cannot appear among the problems compared below.
    StoreMainPicture("1", "a");
    Append("1.csv", Item("全网最好的杯子"));
    Append("1.csv", Item("杯子"));
    // 31 characters, three times ten and one more, which is 62 bytes in GBK. The title before it
    // is contained in the first one and is still no duplicate, because whole titles are compared.
    Append("1.csv", Item("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一"));
    CPackageViewDlg dialog(Layout());
    dialog.show();
    const QAbstractItemModel& table = *dialog.Table().model();
    EXPECT_EQ(Column(table, PackageTableModel::Problems),
              (QStringList{"含有违禁词", "", "标题过长"}));
    // The tooltip gives the cell's own text and adds the banned word on a second line; a row
    // without such a word, like the last, shows the text alone.
    EXPECT_EQ(table.index(0, PackageTableModel::Title).data(Qt::ToolTipRole).toString(),
              "全网最好的杯子\n违禁词:最好");
    EXPECT_EQ(table.index(0, PackageTableModel::Problems).data(Qt::ToolTipRole).toString(),
              "含有违禁词\n违禁词:最好");
    EXPECT_EQ(table.index(2, PackageTableModel::Problems).data(Qt::ToolTipRole).toString(),
              "标题过长");
    dialog.findChild<QCheckBox*>("OnlyProblems")->setChecked(true);
    EXPECT_EQ(table.rowCount(), 2);
}

class PackageViewInFrameTest : public ShellFixture
{
};

TEST_F(PackageViewInFrameTest, OneWindowFromTheAssistantMenuAndToolbar)
{
    Start();
    QAction* command = Frame().Command(CommandId::PackageView);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), "查看数据包");
    auto* bar = Frame().findChild<QToolBar*>(QStringLiteral("AssistantBar"));
    ASSERT_NE(bar, nullptr);
    // Position 6 is the seventh place on the bar, so putting an action in front of it breaks this
    // check.
    EXPECT_EQ(bar->actions().value(6), command);
    EXPECT_TRUE(InAssistantMenu(command));

    Trigger(CommandId::PackageView);
    // The second trigger has to find the window already open instead of making another.
    Trigger(CommandId::PackageView);
    ASSERT_EQ(Frame().findChildren<CPackageViewDlg*>().size(), 1);
    auto* view = Frame().findChild<CPackageViewDlg*>();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), "查看数据包");
    view->close();
    Trigger(CommandId::PackageView);
    // Closing hides the window and keeps the object: the pointer taken before close() is still the
    // one window, and the command shows it again.
    EXPECT_EQ(Frame().findChildren<CPackageViewDlg*>().size(), 1);
    EXPECT_TRUE(view->isVisible());
}

} // namespace
