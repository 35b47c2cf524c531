/*
 * Downloads files through the whole browser from loopback pages and compares the list of downloads
 * and the folder's exact contents with what should be there. SetUp points the desktop's download
 * folder into the test's folder before the browser starts, since the browser must find it there. A
 * test then navigates or clicks, waits for a new row in the list, waits for that download to leave
 * the running state, and reads the folder back as a map of names to bytes. Comparing the whole map
 * also catches partial files and files changed by mistake. The two DownloadNameTest cases need no
 * browser and check the naming rules alone.
 */
#include "LoopbackPages.h"
#include "ShellFixture.h"

#include "app/CommandIds.h"
#include "browser/CDownloadsDlg.h"
#include "browser/DownloadName.h"
#include "browser/SellerDownloads.h"
#include "browser/SessionDownload.h"
#include "browser/SessionDownloadList.h"

#include "FileBytes.h"
#include "platform/SafeFileName.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QWebEngineView>

#include <map>
#include <string>

namespace {

// Bytes no text conversion leaves alone: a NUL, line ends of both kinds, bytes above 0x7F.
const char AttachmentBytes[] = "first line\r\nsecond\n\0\x01\xff\xfe end";
// The length is given because the bytes hold a NUL: without it the array would end after
// "second\n". The 1 taken off is the terminator the compiler adds to the literal.
const QByteArray Attachment(AttachmentBytes, sizeof AttachmentBytes - 1);

using Files = std::map<std::string, std::string>;

} // namespace

// The browser as it starts, with the desktop's download folder in the test's folder and pages
// served on loopback.
class DownloadsTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first; everything below depends on the test's folder, and Start
        // comes last so that the browser sees the new settings.
        ShellFixture::SetUp();
        m_previousConfig = qgetenv("XDG_CONFIG_HOME");
        QDir().mkpath(Path("config"));
        // The desktop's list of user folders, which Qt reads from XDG_CONFIG_HOME. The stream is a
        // temporary, so the file is closed and complete at the end of this statement.
        std::ofstream(Path("config/user-dirs.dirs").toStdString())
            << "XDG_DOWNLOAD_DIR=\"" << Path("downloads").toStdString() << "\"\n";
        qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());

        const QByteArray attachment =
            "Content-Type: text/plain\r\n"
            "Content-Disposition: attachment; filename=\"report.txt\"\r\n";
        m_pages.Serve("/attachment", {attachment, Attachment});
        // The name climbs out of the folder with "../../"; only its last part, there.txt, may be
        // used.
        m_pages.Serve("/path-name", {"Content-Type: text/plain\r\nContent-Disposition: attachment;"
                                     " filename=\"../../up/there.txt\"\r\n",
                                     Attachment});
        m_pages.Serve("/link.html",
                      {"Content-Type: text/html\r\n",
                       "<a id='link' href='/plain.txt' download='saved.txt'>save</a>"});
        m_pages.Serve("/plain.txt", {"Content-Type: text/plain\r\n", Attachment});
        // Neither a disposition nor a name is sent. The unknown type alone turns the navigation
        // into a download, and the name comes from the address.
        m_pages.Serve("/data.xyz", {"Content-Type: application/x-kelvo-unknown\r\n", Attachment});
        // Sends 1 MiB (1 << 20 bytes) and then stalls, so a test can find the download still
        // running with part of the file already on disk.
        m_pages.Serve("/endless",
                      {attachment, QByteArray(1 << 20, 'x'), LoopbackPages::Ending::Stalls, 4096});

        Start();
        WaitForLoad(*Frame().ActiveView());
    }

    void TearDown() override
    {
        // The base class cleans up while the changed setting still holds; the old value comes back
        // afterwards. A variable that was not set before comes back empty, which the XDG rules
        // treat as not set.
        ShellFixture::TearDown();
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
    }

    SellerDownloads& Downloads() const { return Frame().Downloads(); }
    SessionDownloadList& List() const { return Downloads().List(); }

    // What the folder holds, hidden files included: name and bytes.
    Files FolderFiles(const QString& folder) const
    {
        Files files;
        const QDir dir(folder);
        // Hidden and system files are included so that a partial file is seen whatever its name.
        // Subfolders are left out, and a folder that does not exist gives an empty map.
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            files[name.toStdString()] = FileBytes(dir.filePath(name).toStdString());
        return files;
    }

    Files DownloadFolderFiles() const { return FolderFiles(Path("downloads")); }

    // The download the seller's window starts at path, once it is listed.
    SessionDownload* StartInWindow(const QString& path)
    {
        // New rows are taken to be added at the end: with 2 rows before, the new download is row
        // 2. Null comes back when no row appears within LoadWait.
        const int before = List().rowCount();
        Frame().ActiveView()->Navigate(m_pages.Address(path));
        if (!QTest::qWaitFor([&] { return List().rowCount() > before; }, LoadWait))
            return nullptr;
        return &List().At(before);
    }

    // Any state but Running ends the wait, a failed or cancelled one too, so the callers check
    // which state it was.
    static bool WaitForEnd(const SessionDownload& download)
    {
        return QTest::qWaitFor([&] { return download.State() != DownloadState::Running; },
                               LoadWait);
    }

    QString StatusText() const { return Frame().StatusPane(0)->text(); }

    LoopbackPages m_pages;
    QByteArray m_previousConfig;
};

TEST_F(DownloadsTest, EveryKindOfDownloadLandsWholeInTheDownloadFolderUnderOnePlainName)
{
    const struct
    {
        const char* what;
        QString path;
        bool byLink; // the page's download link is clicked
        Files before;
        std::string name;
    } cases[] = {
        {"an attachment", "/attachment", false, {}, "report.txt"},
        {"a name already there", "/attachment", false, {{"report.txt", "mine"}}, "report (1).txt"},
        {"a server's name with a path", "/path-name", false, {}, "there.txt"},
        {"a download link", "/link.html", true, {}, "saved.txt"},
        {"a type the engine cannot show", "/data.xyz", false, {}, "data.xyz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an emptied folder. Otherwise the report.txt of the first case
        // would still be there and change the number in later names.
        QDir(Path("downloads")).removeRecursively();
        QDir().mkpath(Path("downloads"));
        for (const auto& [name, bytes] : c.before)
            std::ofstream((m_folder / "downloads" / name).string(), std::ios::binary) << bytes;

        SessionDownload* download = nullptr;
        if (c.byLink) {
            // The page must be loaded before the script can find its link. The rows are counted
            // after that load and before the click, so the new row can only come from the click.
            Frame().ActiveView()->Navigate(m_pages.Address(c.path));
            ASSERT_TRUE(WaitForLoad(*Frame().ActiveView()));
            const int before = List().rowCount();
            Frame().ActiveView()->Control().RunScript("document.getElementById('link').click()",
                                                      BrowserControl::ScriptWorld::Page);
            ASSERT_TRUE(QTest::qWaitFor([&] { return List().rowCount() > before; }, LoadWait));
            download = &List().At(before);
        } else {
            download = StartInWindow(c.path);
        }
        ASSERT_NE(download, nullptr);
        ASSERT_TRUE(WaitForEnd(*download));

        EXPECT_EQ(download->State(), DownloadState::Finished);
        EXPECT_EQ(download->Name().toStdString(), c.name);
        // The files from before must still be there unchanged: in the second case the folder has
        // to hold report.txt with "mine" and report (1).txt with the served bytes.
        Files expected = c.before;
        expected[c.name] = Attachment.toStdString();
        EXPECT_EQ(DownloadFolderFiles(), expected);
        EXPECT_TRUE(Downloads().Window().isVisible());
        EXPECT_EQ(StatusText().toStdString(),
                  "下载完成：" + Path("downloads/").toStdString() + c.name);
    }
}

// A download cancelled or ended by the closing browser leaves no file, partial or not.
TEST_F(DownloadsTest, ADownloadEndedBeforeItsTimeLeavesNothing)
{
    // Closing has to be the last round, because it destroys the browser that Frame, List and the
    // download belong to. After it, only the folder is looked at.
    for (const bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "the browser closed" : "cancelled");
        SessionDownload* download = StartInWindow("/endless");
        ASSERT_NE(download, nullptr);
        // Waits until bytes have arrived and a file exists. Without that, an empty folder at the
        // end would prove nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return download->ReceivedBytes() > 0; }, LoadWait));
        ASSERT_EQ(download->State(), DownloadState::Running);
        ASSERT_FALSE(DownloadFolderFiles().empty());

        if (byClosing) {
            m_app.reset();
        } else {
            CDownloadsDlg& window = Downloads().Window();
            ASSERT_TRUE(window.CancelButton().isEnabled());
            window.CancelButton().click();
            ASSERT_TRUE(WaitForEnd(*download));
            EXPECT_EQ(download->State(), DownloadState::Cancelled);
            EXPECT_FALSE(window.CancelButton().isEnabled());
        }
        // Looks repeatedly, as the file may disappear a little after the download or the browser
        // has ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return DownloadFolderFiles().empty(); }, LoadWait))
            << DownloadFolderFiles().begin()->first;
    }
}

// The hidden view asks first; by the time the window's download that follows has ended, a
// download of the hidden view would be listed and in the folder.
TEST_F(DownloadsTest, AHiddenViewNeverDownloads)
{
    m_pages.Serve("/hidden", {"Content-Type: text/plain\r\nContent-Disposition: attachment;"
                              " filename=\"hidden.txt\"\r\n",
                              Attachment});
    QWidget dialog;
    auto* hidden =
        new WebEngineBrowserControl(*m_web, &dialog, WebEngineBrowserControl::Role::Hidden);
    QSignalSpy hiddenLoad(hidden->View(), &QWebEngineView::loadFinished);
    hidden->Navigate(m_pages.Address("/hidden"));
    // The load finishes for the view even though no page comes of it. The check of the requests
    // below shows that the server was really asked, so the missing file is not due to a request
    // never sent.
    ASSERT_TRUE(hiddenLoad.wait(LoadWait));
    ASSERT_TRUE(m_pages.Requests().contains("/hidden"));

    Frame().ActiveView()->Navigate(m_pages.Address("/attachment"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return DownloadFolderFiles().count("report.txt") != 0; }, LoadWait));

    // One row, and it is the window's own: a download of the hidden view would have made a second.
    ASSERT_EQ(List().rowCount(), 1);
    EXPECT_EQ(List().At(0).Name().toStdString(), "report.txt");
    EXPECT_EQ(DownloadFolderFiles(), (Files{{"report.txt", Attachment.toStdString()}}));
}

TEST_F(DownloadsTest, AskingEachTimeSavesWhereTheSellerChose)
{
    // Before any download, the window comes from the menu.
    Trigger(CommandId::DownloadList);
    ASSERT_TRUE(Downloads().Window().isVisible());
    Downloads().Window().AskEachTimeBox().setChecked(true);
    // Ticking the box writes the choice to the profile at once, without the window being closed.
    EXPECT_EQ(m_profile->GetInt("Settings", "Download ask each time", 0), 1);
    QDir().mkpath(Path("chosen"));
    std::ofstream(Path("chosen/kept.txt").toStdString()) << "older";

    // The cases build on each other and their order matters: the second replaces the older
    // kept.txt beside the new.txt of the first, and the third expects both to stay as they were.
    const struct
    {
        const char* what;
        QString answer; // empty: the seller cancels the file dialog
        Files chosenFolder;
    } cases[] = {
        {"a new file",
         Path("chosen/new.txt"),
         {{"kept.txt", "older"}, {"new.txt", Attachment.toStdString()}}},
        {"a file replaced",
         Path("chosen/kept.txt"),
         {{"kept.txt", Attachment.toStdString()}, {"new.txt", Attachment.toStdString()}}},
        {"the dialog cancelled",
         QString(),
         {{"kept.txt", Attachment.toStdString()}, {"new.txt", Attachment.toStdString()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = List().rowCount();
        // With no answer queued, the file dialog counts as cancelled.
        if (!c.answer.isEmpty())
            UserPrompts::QueueFileAnswer(c.answer);
        Frame().ActiveView()->Navigate(m_pages.Address("/attachment"));
        if (c.answer.isEmpty()) {
            // A cancelled download adds no row to wait for, so the end of the view's load is the
            // sign that it was dropped.
            QSignalSpy dropped(Frame().ActiveView()->Control().View(),
                               &QWebEngineView::loadFinished);
            ASSERT_TRUE(dropped.wait(LoadWait));
            EXPECT_EQ(List().rowCount(), before);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return List().rowCount() > before; }, LoadWait));
            ASSERT_TRUE(WaitForEnd(List().At(before)));
            EXPECT_EQ(List().At(before).State(), DownloadState::Finished);
        }
        EXPECT_EQ(FolderFiles(Path("chosen")), c.chosenFolder);
        // Nothing may land in the usual folder as well. It was not created in this test, and a
        // missing folder reads as empty.
        EXPECT_TRUE(DownloadFolderFiles().empty());
    }
}

TEST(DownloadNameTest, AServersNameBecomesOnePlainVisibleName)
{
    // 100 characters make 300 bytes, 304 with the extension, which is more than a name may have.
    const QString longStem = QString(100, QChar(0x6587)); // "文", 3 bytes in UTF-8
    const struct
    {
        QString suggested;
        QString plain;
    } cases[] = {
        {"../../up/there.txt", "there.txt"}, {"C:\\Users\\x\\there.txt", "there.txt"},
        {"a:b\tc.txt", "a_b_c.txt"},         {".bashrc", "bashrc"},
        {"report.txt. ", "report.txt"},      {"..", QStringLiteral("下载")},
        {"", QStringLiteral("下载")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadName::Plain(c.suggested).toStdString(), c.plain.toStdString());

    const QByteArray cut = DownloadName::Plain(longStem + ".txt").toUtf8();
    EXPECT_LE(cut.size(), static_cast<qsizetype>(SafeFileName::MaxBytes));
    // The cut must shorten the stem and keep the extension, and fall between characters: inside
    // one, the bytes before ".txt" would not form a whole 文.
    EXPECT_TRUE(cut.endsWith("文.txt")) << cut.toStdString();
}

// Number 0 leaves the name as it is. The double extension .tar.gz stays together in either case of
// letters, while in v1.2.zip only .zip counts, so the number follows "v1.2". A name without an
// extension gets it at the end.
TEST(DownloadNameTest, ANumberGoesBeforeTheExtension)
{
    const struct
    {
        QString name;
        int number;
        QString numbered;
    } cases[] = {
        {"a.txt", 0, "a.txt"},           {"a.txt", 1, "a (1).txt"}, {"a.tar.gz", 2, "a (2).tar.gz"},
        {"a.TAR.GZ", 1, "a (1).TAR.GZ"}, {"a", 1, "a (1)"},         {"v1.2.zip", 1, "v1.2 (1).zip"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadName::Numbered(c.name, c.number).toStdString(), c.numbered.toStdString());
}

// "保存网页" and "保存图片" of the page's context menu: the page itself as one file named after
// its title, and a picture of the page.
TEST_F(DownloadsTest, SavingThePageOrAPictureOfItDownloadsIntoTheFolder)
{
    m_pages.Serve("/picture.html", {"Content-Type: text/html; charset=utf-8\r\n",
                                    "<title>宝贝页</title><img id='picture' src='/picture.png'>"});
    // These bytes are no real picture, though served as one. The saved file must match what the
    // server sent, whether or not it can be drawn.
    m_pages.Serve("/picture.png", {"Content-Type: image/png\r\n", Attachment});
    CRavlinView& view = *Frame().ActiveView();
    view.Navigate(m_pages.Address("/picture.html"));
    ASSERT_TRUE(WaitForLoad(view));
    QWebEnginePage& page = *view.Control().View()->page();

    page.triggerAction(QWebEnginePage::SavePage);
    // The list starts empty in this test, so the rows can be counted outright. Each download is
    // waited for before the next starts, which fixes their order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return List().rowCount() == 1; }, LoadWait));
    ASSERT_TRUE(WaitForEnd(List().At(0)));
    page.download(QUrl(m_pages.Address("/picture.png")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return List().rowCount() == 2; }, LoadWait));
    ASSERT_TRUE(WaitForEnd(List().At(1)));

    Files files = DownloadFolderFiles();
    EXPECT_EQ(files.size(), 2u);
    // The map's [] gives an empty string for a name that is missing, so a missing file fails the
    // comparison instead of ending the test.
    EXPECT_EQ(files["picture.png"], Attachment.toStdString());
    // The page is saved under its title, as one MHTML file. Finding the picture's name inside
    // shows that the page's content was written and not just an empty file.
    EXPECT_NE(files["宝贝页.mhtml"].find("picture.png"), std::string::npos);
}
