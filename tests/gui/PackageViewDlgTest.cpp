// '查看数据包': the package's rows with their pictures and problems, following a download, and
// rows taken out after the seller confirms.

#include "FileBytes.h"
#include "PackageFolder.h"
#include "ShellFixture.h"

#include "app/CommandIds.h"
#include "package/CPackageViewDlg.h"
#include "package/PackageLines.h"
#include "package/PackageTableModel.h"
#include "platform/FolderLock.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

namespace {

class PackageViewDlgTest : public PackageFolderTest
{
protected:
    static void SetUpTestSuite() { GuiTestApplication(); }
    void SetUp() override
    {
        UserPrompts::SetTestMode(true);
        UserPrompts::TakeMessages();
    }
    void TearDown() override { UserPrompts::SetTestMode(false); }

    // A main picture as the download stores it: picture data under the ".tbi" name.
    void StoreRealPicture(const std::string& packageNumber, const std::string& stem) const
    {
        std::filesystem::create_directories(folder / "output" / packageNumber);
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(
            QString::fromStdString((folder / "output" / packageNumber / (stem + ".tbi")).string()),
            "JPG"));
    }

    static QStringList Column(const QAbstractItemModel& table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table.rowCount(); ++row)
            texts.append(table.index(row, column).data().toString());
        return texts;
    }

    static void SelectRows(QTableView& table, std::initializer_list<int> rows)
    {
        table.clearSelection();
        for (int row : rows)
            table.selectionModel()->select(table.model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(PackageViewDlgTest, ShowsEveryRowWithItsPictureAndFollowsADownload)
{
    StoreRealPicture("1", "a");
    StoreRealPicture("2", "a");
    Append("1.csv", Item("红色连衣裙"));
    ItemRowValues noPicture = Item("蓝色衬衫");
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
    EXPECT_EQ(thumbnail.size(), QSize(48, 36));
    EXPECT_TRUE(table.index(1, PackageTableModel::Picture).data(Qt::DecorationRole).isNull());

    dialog.findChild<QCheckBox*>("OnlyProblems")->setChecked(true);
    EXPECT_EQ(Column(table, PackageTableModel::Title), QStringList{"蓝色衬衫"});
    dialog.findChild<QCheckBox*>("OnlyProblems")->setChecked(false);
    dialog.findChild<QLineEdit*>("FindTitle")->setText("红色");
    EXPECT_EQ(Column(table, PackageTableModel::Title), (QStringList{"红色连衣裙", "红色外套"}));
    dialog.findChild<QLineEdit*>("FindTitle")->clear();

    // A download adds rows while the window shows.
    Append("2.csv", Item("红色外套"));
    ASSERT_TRUE(QTest::qWaitFor([&table] { return table.rowCount() == 4; },
                                5 * CPackageViewDlg::FollowIntervalMs));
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
    SelectRows(dialog.Table(), {0, 2});
    ASSERT_TRUE(remove->isEnabled());

    {
        FolderLock download(Layout().DownloadLockPath());
        ASSERT_TRUE(download.Take());
        remove->click();
        EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"正在下载宝贝,请等下载完成后再删除!"});
    }
    UserPrompts::QueueQuestionAnswer(false);
    remove->click();
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"确定要从数据包中删除选中的2个宝贝吗?"});
    EXPECT_EQ(FileBytes(PackagePath("1.csv")), before);

    UserPrompts::QueueQuestionAnswer(true);
    remove->click();
    EXPECT_EQ(Column(*dialog.Table().model(), PackageTableModel::Title), QStringList{"二"});
    EXPECT_EQ(PackageLines::CountRows(PackagePath("1.csv").string()), 1);
    EXPECT_FALSE(remove->isEnabled());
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
    EXPECT_EQ(bar->actions().value(6), command);
    EXPECT_TRUE(InAssistantMenu(command));

    Trigger(CommandId::PackageView);
    Trigger(CommandId::PackageView);
    ASSERT_EQ(Frame().findChildren<CPackageViewDlg*>().size(), 1);
    auto* view = Frame().findChild<CPackageViewDlg*>();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), "查看数据包");
    view->close();
    Trigger(CommandId::PackageView);
    EXPECT_EQ(Frame().findChildren<CPackageViewDlg*>().size(), 1);
    EXPECT_TRUE(view->isVisible());
}

} // namespace
