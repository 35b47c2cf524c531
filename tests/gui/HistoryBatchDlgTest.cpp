// The history batch dialog: its template's controls and texts, and "下载" pressed as a seller
// presses it, against the demo marketplace.

#include "FlowTestBench.h"
#include "GuiTestApplication.h"
#include "ItemPages.h"

#include "package/CHistoryBatchDlg.h"
#include "platform/QtCodePage.h"
#include "uisupport/UserPrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace FlowTestBench;

// Shows a real CHistoryBatchDlg to the tests and reads back its controls by their template ids,
// after a status text, a resize or a click. SetUp builds the dialog on the bench's context and
// layout, and the bench in turn is built on the market, so the members are declared in that order
// and TearDown deletes the dialog before either of them goes. A dialog that has deleted itself on
// closing leaves the QPointer null, and deleting null does nothing.
class HistoryBatchDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GuiTestApplication();
        UserPrompts::SetTestMode(true);
        UserPrompts::TakeMessages();
        dialog = new CHistoryBatchDlg(bench.Context(), bench.Layout());
        dialog->show();
    }
    void TearDown() override { delete dialog.data(); }

    // Tries the control as a label, then as a button. Anything else, a line edit for one, gives an
    // empty string, so such a control needs a check of its own.
    QString Text(int id) const
    {
        QWidget* control = dialog->Control(id);
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return button->text();
        return {};
    }

    DemoMarketServer market;
    Workbench bench{market};
    QPointer<CHistoryBatchDlg> dialog;
};

TEST_F(HistoryBatchDlgTest, OpensWithTheTemplatesControlsAndTexts)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("批量下载历史宝贝"));
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(Text(CHistoryBatchDlg::DownloadButton), QStringLiteral("下载"));
    EXPECT_EQ(Text(CHistoryBatchDlg::OpenFolderButton), QStringLiteral("打开数据包所在文件夹"));
    EXPECT_EQ(Text(CHistoryBatchDlg::RedoButton), QStringLiteral("重新下载此宝贝"));
    EXPECT_EQ(Text(CHistoryBatchDlg::SkipButton), QStringLiteral("跳过此宝贝"));
    EXPECT_EQ(Text(CHistoryBatchDlg::OnlyNewCheck), QStringLiteral("只下载没有下载过的历史宝贝"));
    EXPECT_TRUE(
        static_cast<QCheckBox*>(dialog->Control(CHistoryBatchDlg::OnlyNewCheck))->isChecked());
    // Text has no answer for a line edit, so the cast itself is the check that the id belongs to
    // one.
    EXPECT_NE(qobject_cast<QLineEdit*>(dialog->Control(CHistoryBatchDlg::KeywordEdit)), nullptr);
    EXPECT_EQ(Text(CHistoryBatchDlg::FirstStatus), QStringLiteral("点下载按扭直接开始下载!"));
    EXPECT_EQ(Text(CHistoryBatchDlg::SecondStatus), QString());
    // These captions are looked up by their text among the dialog's labels, since the test has no
    // id for them.
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels.append(label->text());
    EXPECT_TRUE(labels.contains(QStringLiteral("关键字")));
    EXPECT_TRUE(labels.contains(QStringLiteral("只下载包含关键字的宝贝，为空则全部下载")));
}

// The status lines are shared by both download dialogs.
TEST_F(HistoryBatchDlgTest, StatusTextThatDoesNotFitEndsBetweenCharactersWithTheWholeAsToolTip)
{
    QString title;
    // The phrase has 11 characters, so seven rounds give 77, cut back to 70. With the four
    // characters in front the whole text has 74.
    while (title.size() < 70)
        title += QStringLiteral("加厚保暖青禾碎花连衣裙");
    title.truncate(70);
    const QString whole = QStringLiteral("正在下载") + title;
    using Show = void (CHistoryBatchDlg::*)(const std::string&);
    const std::pair<int, Show> lines[] = {
        {CHistoryBatchDlg::FirstStatus, &CHistoryBatchDlg::ShowFirstStatus},
        {CHistoryBatchDlg::SecondStatus, &CHistoryBatchDlg::ShowSecondStatus}};
    for (const auto& [id, show] : lines) {
        auto* line = static_cast<QLabel*>(dialog->Control(id));
        (dialog->*show)(QtCodePage::ToGbk(whole));
        const QString shown = line->text();
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        // Without the ellipsis the rest must be a true beginning of the text. A cut through the
        // middle of a two-byte GBK character would leave a wrong last character and fail here.
        EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_LE(line->fontMetrics().horizontalAdvance(shown), line->contentsRect().width());
        EXPECT_EQ(line->toolTip(), whole);

        (dialog->*show)(QtCodePage::ToGbk(QStringLiteral("打开宝贝成功")));
        EXPECT_EQ(line->text(), QStringLiteral("打开宝贝成功"));
        // A text that fits must also clear the tooltip, or the long text shown before would still
        // pop up over it.
        EXPECT_TRUE(line->toolTip().isEmpty());
    }
}

// The dialog grows from its template's size, never below it, and its status lines with it: a long
// text shows more of itself.
TEST_F(HistoryBatchDlgTest, GrowsWithItsStatusLinesFromTheTemplatesSize)
{
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    const QSize least = dialog->size();
    EXPECT_EQ(dialog->minimumSize(), least);
    auto* line = static_cast<QLabel*>(dialog->Control(CHistoryBatchDlg::FirstStatus));
    const int lineWidth = line->width();
    // One character repeated 80 times makes the number of characters shown depend on the line's
    // width alone.
    dialog->ShowFirstStatus(QtCodePage::ToGbk(QString(80, QChar(0x88D9)))); // 裙
    const QString before = line->text();

    dialog->resize(least.width() + 200, least.height() + 50);
    EXPECT_EQ(line->width(), lineWidth + 200);
    EXPECT_GT(line->text().size(), before.size());
    // The request is 100 pixels below the minimum, so the dialog stops at its first size. The line
    // must then cut the kept whole text again and arrive at the same shortened text as before.
    dialog->resize(least.width() - 100, least.height());
    EXPECT_EQ(dialog->size(), least);
    EXPECT_EQ(line->width(), lineWidth);
    EXPECT_EQ(line->text(), before);
}

// One entry of the list downloaded alone; closing the window tells the list dialog.
TEST_F(HistoryBatchDlgTest, DownloadsTheSelectedEntryAndTellsTheListOnClose)
{
    market.Serve("upload.taobao.com/auction/item_detail-0dbh-30001.jhtml",
                 ItemPages::Gbk("<html><body><strong id=J_StrPrice>9.90</strong>"
                                "<div>关于淘宝</div></body></html>"));
    // The address has no picture part after the id, so the served item page is enough for this
    // download.
    bench.batch.Append({ItemPages::Gbk("历史台灯"), "30001", EntryState::NotDownloaded});
    QSignalSpy marked(&dialog->Flow(), &DownloadRun::MarkDownloaded);

    dialog->SetRunTarget(0, RunScope::SingleItem);
    static_cast<QPushButton*>(dialog->Control(CHistoryBatchDlg::DownloadButton))->click();

    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return Text(CHistoryBatchDlg::SecondStatus) ==
                   QStringLiteral("下载成功并保存到output/1.csv数据包");
        },
        30000));
    EXPECT_EQ(Text(CHistoryBatchDlg::FirstStatus), QStringLiteral("正在下载历史台灯"));
    EXPECT_FALSE(dialog->Control(CHistoryBatchDlg::SkipButton)->isEnabled());
    EXPECT_TRUE(dialog->Control(CHistoryBatchDlg::DownloadButton)->isEnabled());
    EXPECT_EQ(bench.Rows().size(), 1u);
    dialog->close();
    // Closing deletes the dialog only later, from the event loop, so the test waits until the
    // QPointer reads null. The spy keeps its count although the flow it watched may be gone by
    // then.
    EXPECT_TRUE(QTest::qWaitFor([this] { return dialog.isNull(); }));
    EXPECT_EQ(marked.count(), 1);
}

} // namespace
