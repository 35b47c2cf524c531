/*
 * Runs the commands that save the addresses of the open browser windows to a list file and open
 * such files again, together with autosave, the recent files, the window tabs and the window list.
 * A test starts from a main frame without browser windows, opens small local pages, and triggers
 * commands as the menu would. Answers to file dialogs and questions are queued before the command
 * that asks for them, because the command has finished when the trigger returns. Results are then
 * read from the bytes on disk, the windows, the profile and the collected messages.
 */
#include "ShellFixture.h"

#include "app/CRavlinDoc.h"
#include "app/CommandIds.h"
#include "app/SharedState.h"
#include "platform/CodePage.h"
#include "shell/CAddressBar.h"
#include "shell/CAutosaveDlg.h"
#include "shell/CShellCommands.h"
#include "shell/CUrlListCommands.h"
#include "shell/CWindowListDlg.h"
#include "shell/CWindowTabBar.h"
#include "shell/UrlListFileDialog.h"

#include "FileBytes.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <sys/stat.h>

namespace {

// The leading :: reaches the global function of the same name; without it the lookup would stop at
// this one, which takes a QString.
std::string FileBytes(const QString& path)
{
    return ::FileBytes(path.toStdString());
}

} // namespace

// Gives the tests an empty main frame, pages whose addresses are remembered by name, and a view of
// the recent files both in the profile and in the menu.
class UrlListCommandsTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Start();
        Trigger(CommandId::CloseAll); // no help page: only the windows of the test
    }

    // A window on a page of its own, once the page's title gave it its slot.
    CRavlinView& OpenPage(const QString& name)
    {
        const QString address =
            WritePage(name + ".html", "<title>" + name.toStdString() + "</title>");
        CRavlinView* view = Frame().NewBrowserWindow();
        view->Navigate(address);
        // The slot is negative until the title has come. Saving goes by slot, so waiting here for
        // one page before the next is opened makes the slots follow the order of the calls. The
        // check is non-fatal because a fatal one cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitFor([view] { return view->Slot() >= 0; }, LoadWait))
            << name.toStdString();
        addresses[name] = address.toStdString();
        return *view;
    }

    CUrlListCommands& UrlLists() const { return Frame().Shell().UrlLists(); }

    // A list file in the test's folder that opens one window on the page of a.
    QString WriteList(const QString& name)
    {
        // Page a must have been opened before: looking up an unknown name would add an empty
        // address, and the list would hold a blank line. The line needs its CR LF, as an
        // unterminated one is not opened.
        WritePage(name, addresses["a"] + "\r\n");
        return Path(name);
    }
    // The recent files as the profile keeps them, newest first.
    QStringList RecentFiles() const
    {
        // The result has four entries whatever the profile holds; a number not stored gives an
        // empty string, so expected lists are filled up with "".
        QStringList files;
        for (int number = 1; number <= 4; ++number)
            files << QString::fromStdString(
                m_profile->GetString("Recent File List", "File" + std::to_string(number), ""));
        return files;
    }
    // Chooses the entry of the file menu's recent files that shows path.
    void ChooseRecentFile(const QString& path) const
    {
        for (QAction* menuItem : Frame().menuBar()->actions()) {
            QMenu* menu = menuItem->menu();
            // The file menu is recognised by the open command it contains, not by its position or
            // title.
            if (!menu || !menu->actions().contains(Frame().Command(CommandId::OpenUrlList)))
                continue;
            // The menu is never really shown, so the signal is sent by hand to let it prepare its
            // entries first.
            emit menu->aboutToShow();
            for (QAction* entry : menu->actions()) {
                // The space before the path keeps a longer path with the same ending from
                // matching.
                if (entry->text().endsWith(QLatin1Char(' ') + path)) {
                    entry->trigger();
                    // Opening the list changes the recent files, so the walk over the old entries
                    // stops here.
                    return;
                }
            }
        }
        ADD_FAILURE() << "no recent file " << path.toStdString();
    }
    QString Pane(int index) const { return Frame().StatusPane(index)->text(); }

    std::map<QString, std::string> addresses;
};

TEST_F(UrlListCommandsTest, SavesTheOpenWindowsInOrderWithTheirIndex)
{
    OpenPage("a");
    CRavlinView& b = OpenPage("b");
    OpenPage("c");
    // The view's parent is its window in the MDI area; deleting that closes b and leaves a gap
    // between a and c, which the saved list must skip.
    delete b.parentWidget();

    UserPrompts::QueueFileAnswer(Path("list.lhtm"));
    Trigger(CommandId::SaveUrlList);

    EXPECT_EQ(FileBytes(Path("list.lhtm")), addresses["a"] + "\r\n" + addresses["c"] + "\r\n");
    // The index lies beside the list under the same base name with .htm, and its links share one
    // target.
    EXPECT_EQ(FileBytes(Path("list.htm")),
              "<html><head><title>URL's list for " + Path("list.htm").toStdString() +
                  "</title></head><body><a href=" + addresses["a"] + " target=a>" + addresses["a"] +
                  "</a><br><a href=" + addresses["c"] + " target=a>" + addresses["c"] +
                  "</a><br></body></html>");
    EXPECT_EQ(m_profile->GetString("Settings", "LHTM default path", ""), Path("").toStdString());

    OpenPage("d"); // takes the slot b left
    UserPrompts::QueueFileAnswer(Path("list.lhtm"));
    Trigger(CommandId::SaveUrlList);
    // Slots decide the order, not the time of opening: d was opened last but stands between a and
    // c. The file is replaced, not added to.
    EXPECT_EQ(FileBytes(Path("list.lhtm")),
              addresses["a"] + "\r\n" + addresses["d"] + "\r\n" + addresses["c"] + "\r\n");
    EXPECT_TRUE(UserPrompts::TakeMessages().isEmpty());
}

TEST_F(UrlListCommandsTest, SaveSaysWhenThereIsNothingToSaveOrNoFileToWrite)
{
    Trigger(CommandId::SaveUrlList);
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"No list to save !"});

    OpenPage("a");
    Trigger(CommandId::SaveUrlList); // cancelled
    // The folder does not exist, so the file cannot be created.
    UserPrompts::QueueFileAnswer(Path("absent/list.lhtm"));
    Trigger(CommandId::SaveUrlList);
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"Error opening file.\nOperation aborted."});
    // The default "-" comes back only if the key was never written, so neither the cancelled nor
    // the failed save stored a folder.
    EXPECT_EQ(m_profile->GetString("Settings", "LHTM default path", "-"), "-");
}

TEST_F(UrlListCommandsTest, OpeningAListOpensItsWindowsInOrderAndOffersTheAddresses)
{
    const QString first = WritePage("first.html", "<title>first</title>");
    const QString second = WritePage("second.html", "<title>second</title>");
    // The file has three terminated lines, the second of them blank, and a last one without CR LF.
    // That makes three windows, the middle one empty; the unterminated address opens none.
    WritePage("list.lhtm", (first + "\r\n\r\n" + second + "\r\n" + first).toStdString());
    const int itemsBefore = Frame().AddressBar().count();

    UserPrompts::QueueFileAnswer(Path("list.lhtm"));
    Trigger(CommandId::OpenUrlList);

    const QList<CRavlinView*> views = Frame().Views();
    ASSERT_EQ(views.size(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return views[2]->LocationUrl() == second; }, LoadWait));
    EXPECT_EQ(views[0]->LocationUrl(), first);
    EXPECT_TRUE(views[1]->LocationUrl().isEmpty());
    CAddressBar& bar = Frame().AddressBar();
    // The blank line gives a window but no entry, so the address bar gains 2, not 3.
    ASSERT_EQ(bar.count(), itemsBefore + 2);
    EXPECT_EQ(bar.itemText(itemsBefore), first);
    EXPECT_EQ(bar.itemText(itemsBefore + 1), second);
    EXPECT_EQ(m_profile->GetString("Settings", "LHTM default path", ""), Path("").toStdString());
}

// The list files are GBK: a window whose address holds Chinese characters is saved in GBK, and
// such a line opens the same address again.
TEST_F(UrlListCommandsTest, AddressesOutsideAsciiGoToTheListInGbkAndComeBack)
{
    const QString address = OpenPage("中文").LocationUrl();
    const std::string gbkAddress = CodePage::Utf8ToGbk(address.toStdString());
    // Guards the test itself: an address with its characters percent-encoded would be plain ASCII,
    // the same in GBK and UTF-8, and the comparison below would prove nothing.
    ASSERT_NE(gbkAddress.find("\xD6\xD0\xCE\xC4"), std::string::npos) << gbkAddress;

    UserPrompts::QueueFileAnswer(Path("list.lhtm"));
    Trigger(CommandId::SaveUrlList);
    EXPECT_EQ(FileBytes(Path("list.lhtm")), gbkAddress + "\r\n");

    Trigger(CommandId::CloseAll);
    UserPrompts::QueueFileAnswer(Path("list.lhtm"));
    Trigger(CommandId::OpenUrlList);
    const QList<CRavlinView*> views = Frame().Views();
    ASSERT_EQ(views.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return views[0]->LocationUrl() == address; }, LoadWait));
}

// A bare line feed does not end a line, so the first file counts as one unterminated line. It is
// passed over without a message: the messages taken at the end hold just the one for the missing
// file.
TEST_F(UrlListCommandsTest, ListWithBareLineFeedsOrMissingFileOpensNothing)
{
    WritePage("unix.lhtm", "file:///a\nfile:///b\n");
    UserPrompts::QueueFileAnswer(Path("unix.lhtm"));
    Trigger(CommandId::OpenUrlList);
    EXPECT_TRUE(Frame().Views().isEmpty());

    UserPrompts::QueueFileAnswer(Path("missing.lhtm"));
    Trigger(CommandId::OpenUrlList);
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"Error opening file.\nOperation aborted."});
    EXPECT_TRUE(Frame().Views().isEmpty());
}

// A FIFO would keep the reader waiting for ever: neither the open command nor the document
// (shell, drag and drop) reads one.
TEST_F(UrlListCommandsTest, FifoNamedLikeAListIsNotRead)
{
    // Nothing ever opens the writing end, so a plain open for reading would block and the test
    // would hang instead of failing.
    ASSERT_EQ(::mkfifo(Path("fifo.lhtm").toLocal8Bit().constData(), 0600), 0);

    UserPrompts::QueueFileAnswer(Path("fifo.lhtm"));
    Trigger(CommandId::OpenUrlList);
    Frame().OpenDocumentFile(Path("fifo.lhtm"));

    // The open command and the document route report in their own words, in the order they were
    // tried. The outer parentheses keep the comma in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(UserPrompts::TakeMessages(),
              (QStringList{"Error opening file.\nOperation aborted.", "打开文档失败。"}));
    EXPECT_TRUE(Frame().Views().isEmpty());
}

TEST_F(UrlListCommandsTest, ListOfMoreThanAHundredLinesAsksBeforeOpeningItsWindows)
{
    // 101 is the smallest count above the limit. The lines are blank, so the windows open without
    // loading pages.
    std::string lines;
    for (int line = 0; line < 101; ++line)
        lines += "\r\n";
    WritePage("long.lhtm", lines);
    const QString question = "此URL列表共有101行,将打开101个浏览窗口,确定要全部打开吗?";

    UserPrompts::QueueQuestionAnswer(false);
    UrlLists().ReadUrlList(Path("long.lhtm"));
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{question});
    EXPECT_TRUE(Frame().Views().isEmpty());
    EXPECT_EQ(RecentFiles().first(), "") << "a list left unopened is not offered again";

    // The refusal is not remembered: the same file asks again, and this time it opens 101 windows
    // and enters the recent files.
    UserPrompts::QueueQuestionAnswer(true);
    UrlLists().ReadUrlList(Path("long.lhtm"));
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{question});
    EXPECT_EQ(Frame().Views().size(), 101);
    EXPECT_EQ(RecentFiles().first(), Path("long.lhtm"));
}

TEST_F(UrlListCommandsTest, AutosaveSwitchesOnThroughItsDialogAndOffAgain)
{
    QAction* autosave = Frame().Command(CommandId::Autosave);
    // Has to be set up before the trigger, because the dialog is filled in and closed while the
    // trigger is still running.
    InNextDialog<CAutosaveDlg>([this](CAutosaveDlg& dialog) {
        EXPECT_EQ(dialog.DelayField()->text(), "60");
        dialog.FileField()->setText(Path("auto.lhtm"));
        dialog.DelayField()->setText("5");
        dialog.OkButton()->click();
    });
    autosave->trigger();

    EXPECT_TRUE(autosave->isChecked());
    EXPECT_EQ(Pane(2), "AS");
    EXPECT_TRUE(UrlLists().AutosaveTimer().isActive());
    // The field is in seconds and the timer in milliseconds: 5 * 1000 = 5000.
    EXPECT_EQ(UrlLists().AutosaveTimer().interval(), 5000);
    EXPECT_EQ(m_profile->GetInt("Settings", "Autosave_delay", 0), 5);
    EXPECT_EQ(m_profile->GetString("Settings", "Autosave_file", ""),
              Path("auto.lhtm").toStdString());

    // Switching off asks nothing, so no dialog handler is set up for it.
    autosave->trigger();
    EXPECT_FALSE(autosave->isChecked());
    EXPECT_EQ(Pane(2), "");
    EXPECT_FALSE(UrlLists().AutosaveTimer().isActive());

    // The dialog offers the values accepted last time. Cancelling it must leave the command
    // unchecked and the timer stopped, although the command was triggered.
    InNextDialog<CAutosaveDlg>([this](CAutosaveDlg& dialog) {
        EXPECT_EQ(dialog.DelayField()->text(), "5");
        EXPECT_EQ(dialog.FileField()->text(), Path("auto.lhtm"));
        dialog.reject();
    });
    autosave->trigger();
    EXPECT_FALSE(autosave->isChecked());
    EXPECT_FALSE(UrlLists().AutosaveTimer().isActive());
}

TEST_F(UrlListCommandsTest, AutosaveDialogTakesOnlyAPositiveWholeDelay)
{
    CAutosaveDlg dialog(*m_profile, 60, QString(), &Frame());
    // 2147484 seconds would be 2147484000 milliseconds, above the largest int, 2147483647; 2147483
    // would still fit. The accepted delay comes last because the dialog's value is read after the
    // loop.
    const std::pair<const char*, bool> cases[] = {
        {"0", false}, {"-5", false}, {"abc", false}, {"2147484", false}, {" 30 ", true}};
    for (const auto& [delay, accepted] : cases) {
        dialog.DelayField()->setText(delay);
        EXPECT_EQ(dialog.OkButton()->isEnabled(), accepted) << delay;
        EXPECT_EQ(dialog.DelayNote()->text().isEmpty(), accepted) << delay;
    }
    EXPECT_EQ(dialog.DelaySeconds(), 30);
    dialog.DelayField()->setText("x");
    EXPECT_EQ(dialog.DelayNote()->text(), "请键入一个整数。");
}

TEST_F(UrlListCommandsTest, BrowseCreatesTheChosenFileAtOnce)
{
    CAutosaveDlg dialog(*m_profile, 60, QString(), &Frame());
    WritePage("old.lhtm", "http://kept/\r\n");
    UserPrompts::QueueFileAnswer(Path("old.lhtm"));
    dialog.OnBrowse();
    EXPECT_EQ(dialog.FileField()->text(), Path("old.lhtm"));
    // Choosing a file empties it on the spot, before the dialog is accepted, and the old content
    // is lost even if the dialog is then cancelled.
    EXPECT_EQ(FileBytes(Path("old.lhtm")), "");
    EXPECT_EQ(m_profile->GetString("Settings", "LHTM default path", ""), Path("").toStdString());

    UserPrompts::QueueFileAnswer(Path("absent/new.lhtm"));
    dialog.OnBrowse();
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"Error opening file.\nOperation aborted."});
    // A file that cannot be created leaves the field with the last good choice.
    EXPECT_EQ(dialog.FileField()->text(), Path("old.lhtm"));
}

TEST_F(UrlListCommandsTest, AutosaveTickReportsEvenWithNothingToSave)
{
    InNextDialog<CAutosaveDlg>([this](CAutosaveDlg& dialog) {
        dialog.FileField()->setText(Path("auto.lhtm"));
        dialog.OkButton()->click();
    });
    Trigger(CommandId::Autosave);

    // The tick is called directly, so the test does not wait for the timer. With no windows it
    // writes no file, yet it shows its text in the status pane.
    UrlLists().OnAutosaveTick();
    EXPECT_EQ(Pane(0), "Autosave done !");
    EXPECT_FALSE(QFile::exists(Path("auto.lhtm")));

    OpenPage("a");
    UrlLists().OnAutosaveTick();
    EXPECT_EQ(FileBytes(Path("auto.lhtm")), addresses["a"] + "\r\n");
    // Unlike the save command, autosave writes the list alone, without the .htm index. It also
    // stays silent where that command would say there is nothing to save.
    EXPECT_FALSE(QFile::exists(Path("auto.htm")));
    EXPECT_TRUE(UserPrompts::TakeMessages().isEmpty());
}

TEST_F(UrlListCommandsTest, AutosaveTickToAnUnwritableFileSaysSoEachTime)
{
    InNextDialog<CAutosaveDlg>([](CAutosaveDlg& dialog) {
        // The dialog accepts an empty file name, and this gives the ticks a file that cannot be
        // opened.
        dialog.FileField()->clear();
        dialog.OkButton()->click();
    });
    Trigger(CommandId::Autosave);
    OpenPage("a");

    UrlLists().OnAutosaveTick();
    UrlLists().OnAutosaveTick();
    // Two ticks give two messages: a failure neither silences the next one nor ends the attempts.
    EXPECT_EQ(UserPrompts::TakeMessages().size(), 2);
    EXPECT_EQ(Pane(0), "Autosave done !");
}

TEST_F(UrlListCommandsTest, EveryWindowHasATabFollowingItsTitle)
{
    CWindowTabBar& tabs = Frame().Shell().TabBar();
    CRavlinView* blank = Frame().NewBrowserWindow();
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.tabText(0), blank->Document().Title());
    EXPECT_EQ(tabs.currentIndex(), 0);

    OpenPage("named");
    ASSERT_EQ(tabs.count(), 2);
    // The tab exists before its page is read and takes the title when that arrives, hence the
    // wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs.tabText(1) == "named"; }, LoadWait));
    EXPECT_EQ(tabs.currentIndex(), 1);

    // Activating the window from the frame has to move the current tab back from 1 to 0.
    Frame().ActivateBrowserWindow(*blank);
    EXPECT_EQ(tabs.currentIndex(), 0);
    Trigger(CommandId::CloseAll);
    EXPECT_EQ(tabs.count(), 0);
}

TEST_F(UrlListCommandsTest, WindowListCommandsShowTheListFilledAfresh)
{
    OpenPage("a");
    // Both commands open the same dialog. A window is added before each, so a list kept from the
    // first showing would be one short at the second: 2 entries, then 3.
    for (int command : {CommandId::WindowList, CommandId::WindowButton}) {
        OpenPage(command == CommandId::WindowList ? "b" : "c");
        // Stays at -1 if no dialog opens, which cannot equal a number of windows.
        int listed = -1;
        InNextDialog<CWindowListDlg>([&listed](CWindowListDlg& dialog) {
            listed = dialog.List()->count();
            EXPECT_TRUE(dialog.List()->selectedItems().isEmpty());
            dialog.reject();
        });
        Trigger(command);
        EXPECT_EQ(listed, Frame().Views().size()) << command;
    }
}

// However a list comes — saved, opened from the menu, or opened as a document from the command
// line, a drop or a second start — it goes to the top of the recent files: the same file once,
// four at most, kept in the profile; an entry opens its list again.
TEST_F(UrlListCommandsTest, ListsOpenedOrSavedGoToTheTopOfTheRecentFiles)
{
    OpenPage("a");
    UserPrompts::QueueFileAnswer(Path("saved.lhtm"));
    Trigger(CommandId::SaveUrlList);
    UserPrompts::QueueFileAnswer(WriteList("chosen.lhtm"));
    Trigger(CommandId::OpenUrlList);
    Frame().OpenDocumentFile(WriteList("dropped.lhtm"));
    Frame().OpenDocumentFile("../saved.lhtm"); // relative to the work folder: the same file
    Frame().OpenDocumentFile(Path("missing.lhtm"));
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"打开文档失败。"});
    // After the save, the menu and the drop the order is dropped, chosen, saved. Opening saved
    // again moves it to the top instead of adding it twice, and the missing file gets no entry, so
    // the fourth place is empty.
    EXPECT_EQ(RecentFiles(),
              QStringList({Path("saved.lhtm"), Path("dropped.lhtm"), Path("chosen.lhtm"), ""}));

    Frame().OpenDocumentFile(WriteList("fourth.lhtm"));
    Frame().OpenDocumentFile(WriteList("fifth.lhtm"));
    // Two more lists make five, so chosen, the oldest, falls out.
    EXPECT_EQ(RecentFiles(), QStringList({Path("fifth.lhtm"), Path("fourth.lhtm"),
                                          Path("saved.lhtm"), Path("dropped.lhtm")}));

    const int windowsBefore = Frame().Views().size();
    ChooseRecentFile(Path("dropped.lhtm"));
    // The list has one line and so adds one window. Its entry moves from the fourth place to the
    // top, and the other three keep their order.
    EXPECT_EQ(Frame().Views().size(), windowsBefore + 1);
    EXPECT_EQ(RecentFiles(), QStringList({Path("dropped.lhtm"), Path("fifth.lhtm"),
                                          Path("fourth.lhtm"), Path("saved.lhtm")}));
}

// Before any list was chosen the dialogs start in the folder the browser works in, where a bare
// name typed is saved; afterwards in the folder of the last list chosen.
TEST_F(UrlListCommandsTest, FileDialogsStartInTheWorkFolderUntilAListIsChosen)
{
    EXPECT_EQ(UrlListFileDialog::StartFolder(*m_profile), QDir::currentPath());
    OpenPage("a");
    UserPrompts::QueueFileAnswer(Path("lists/saved.lhtm"));
    // The folder must exist by the time the command writes; queuing the answer above does not
    // touch the disk.
    QDir().mkpath(Path("lists"));
    Trigger(CommandId::SaveUrlList);
    // The folder is stored with its closing slash.
    EXPECT_EQ(UrlListFileDialog::StartFolder(*m_profile), Path("lists") + "/");
}
