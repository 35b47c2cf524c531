/*
 * Checks the favorites kept as shortcut files in a folder, as the menu, the add dialog, the tree
 * window and the organiser show and change them. The base fixture writes the folder and the
 * setting that points to it but leaves Start() to the tests, so a test can still change either
 * first. The tree fixture starts the application and opens its window, while the organiser fixture
 * builds its dialog straight on the folder. Dialog callbacks and prompt answers are queued before
 * the action that needs them, and the results are then read from the disk, the menu or the
 * recorded messages.
 */
#include "ShellFixture.h"

#include "app/CRavlinDoc.h"
#include "app/CommandIds.h"
#include "shell/CAddFavoriteDlg.h"
#include "shell/CFavoritesMenu.h"
#include "shell/CFavoritesTreeDlg.h"
#include "shell/CFolderTreeCtrl.h"
#include "shell/COrganizeFavoritesDlg.h"
#include "shell/CShellCommands.h"
#include "shell/FavoritesOrganiser.h"

#include "FileBytes.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

std::string FileBytes(const QString& path)
{
    // The leading :: is needed: inside this namespace the plain name finds this function and hides
    // the global one.
    return ::FileBytes(path.toStdString());
}

// Separators become "-", so one list comparison checks their places along with the items.
QStringList Texts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QStringList ChildTexts(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

} // namespace

class FavoritesWindowsTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Written before Start(), so the menu is first built from this folder.
        m_profile->WriteString("Settings", "Favorites folder", Path("fav").toStdString());
        page = WritePage("page.html", "<title>page</title>");
        other = WritePage("other.html", "<title>other</title>");
        Favorite("b.url", other);
        Favorite("A.url", page);
        Favorite("c.url", other);
        Favorite("sub/inner.url", page);
        // The upper-case extension keeps this one out of the menu, though the tree still lists it.
        Favorite("Shout.URL", page);
        // An empty folder gets no submenu, but the tree shows it without a placeholder.
        QDir().mkpath(Path("fav/empty"));
    }

    void Favorite(const QString& relative, const QString& address)
    {
        // The stream creates the file but not its folder, so "sub/inner.url" needs fav/sub made
        // first. Binary mode keeps the \r\n as written on every platform.
        QDir().mkpath(QFileInfo(Path("fav/" + relative)).absolutePath());
        std::ofstream(Path("fav/" + relative).toStdString(), std::ios::binary)
            << "[InternetShortcut]\r\nURL=" << address.toStdString();
    }

    CFavoritesMenu& Favorites() const { return *m_app->Favorites(); }
    // The favorites menu is found by position, the fourth on the menu bar, so a menu added before
    // it shifts this index.
    QMenu& Menu() const { return *Frame().menuBar()->actions().at(3)->menu(); }
    // Searches the top level only, not the submenus. The nullptr for an unknown text is what the
    // tests compare with to show that an item is absent.
    QAction* MenuItem(const QString& text) const
    {
        for (QAction* action : Menu().actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    QString page;
    QString other;
};

TEST_F(FavoritesWindowsTest, MenuShowsFoldersFixedItemsAndSortedFavorites)
{
    Start();
    EXPECT_TRUE(Menu().menuAction()->isVisible());
    EXPECT_EQ(Texts(Menu()), (QStringList{"sub", "-", "添加到收藏夹", "整理收藏夹里", "刷新", "-",
                                          "A", "b", "c"}));
    // Item 0 is the "sub" folder; its submenu drops the .url extension just as the top level does.
    EXPECT_EQ(Texts(*Menu().actions().at(0)->menu()), QStringList{"inner"});
}

TEST_F(FavoritesWindowsTest, FavoriteOpensInTheActiveWindowOrANewOne)
{
    Start();
    CRavlinView* active = Frame().ActiveView();
    MenuItem("A")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return active->LocationUrl() == page; }, LoadWait));

    // With no window left, choosing a favorite has to create one. The count is asserted before
    // ActiveView() is used.
    Trigger(CommandId::CloseAll);
    MenuItem("b")->trigger();
    ASSERT_EQ(Frame().Views().size(), 1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Frame().ActiveView()->LocationUrl() == other; }, LoadWait));
}

TEST_F(FavoritesWindowsTest, RefreshReadsTheFolderAgain)
{
    Start();
    Favorite("new.url", page);
    // The menu is a snapshot: a file written after Start() stays out of it until the refresh item
    // is chosen.
    EXPECT_EQ(MenuItem("new"), nullptr);
    MenuItem("刷新")->trigger();
    EXPECT_NE(MenuItem("new"), nullptr);
}

TEST_F(FavoritesWindowsTest, AddingWritesTheShortcutAndRebuildsTheMenu)
{
    Start();
    CRavlinView* view = Frame().ActiveView();
    view->Navigate(page);
    ASSERT_TRUE(WaitForLoad(*view));
    // The dialog proposes the page's title as the name, so the title is awaited as well as the
    // load.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->Document().Title() == "page"; }, LoadWait));

    // Registered before the item is triggered. The checks after trigger() count on the callback
    // having run by then.
    InNextDialog<CAddFavoriteDlg>([this](CAddFavoriteDlg& dialog) {
        EXPECT_EQ(dialog.Name(), "page");
        EXPECT_EQ(dialog.Address(), page);
        // A name with a path in it is refused: the dialog stays open and shows a note. Joined to
        // the folder it would have given "fav/../宝贝:1.url", a file beside fav, which the last
        // check of this test looks for.
        dialog.NameField()->setText("../宝贝:1");
        dialog.OnAdd();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.NameNote()->text().isEmpty());
        dialog.NameField()->setText("宝贝 1");
        dialog.OnAdd();
    });
    MenuItem("添加到收藏夹")->trigger();

    EXPECT_EQ(FileBytes(Path("fav/宝贝 1.url")), "[InternetShortcut]\r\nURL=" + page.toStdString());
    EXPECT_NE(MenuItem("宝贝 1"), nullptr);
    EXPECT_FALSE(QFile::exists(Path("宝贝:1.url")));
}

TEST_F(FavoritesWindowsTest, AddingWithoutABrowserWindowSaysSo)
{
    Start();
    Trigger(CommandId::CloseAll);
    MenuItem("添加到收藏夹")->trigger();
    // The prompt's text is compared word for word, so a change of wording has to be made here too.
    EXPECT_EQ(UserPrompts::TakeMessages(),
              QStringList{"No active active browser available !\nOpen a new browser"});
}

TEST_F(FavoritesWindowsTest, AddingCreatesAMissingFavoritesFolder)
{
    // Replaces the folder set by SetUp() with one that does not exist yet.
    m_profile->WriteString("Settings", "Favorites folder", Path("fresh").toStdString());
    Start();
    // The full menu has nine entries; without sub, A, b and c, five are left: the three commands
    // and both separators.
    EXPECT_EQ(Texts(Menu()).size(), 5);
    EXPECT_TRUE(Favorites().AddFavorite("first", page));
    EXPECT_EQ(FileBytes(Path("fresh/first.url")),
              "[InternetShortcut]\r\nURL=" + page.toStdString());
    EXPECT_NE(MenuItem("first"), nullptr);
}

TEST_F(FavoritesWindowsTest, OrganisingShowsTheFolderAndLeavesTheMenuAsItWas)
{
    Start();
    InNextDialog<COrganizeFavoritesDlg>([this](COrganizeFavoritesDlg& dialog) {
        const QTreeWidgetItem* top = dialog.Tree().topLevelItem(0);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->isExpanded());
        EXPECT_TRUE(ChildTexts(top).contains("A.url"));
        // Renames the file behind the menu's back. The menu still shows A afterwards, because
        // closing the organiser does not rebuild it.
        FavoritesOrganiser::Rename(Path("fav/A.url").toStdString(), "Z.url");
        dialog.accept();
    });
    MenuItem("整理收藏夹里")->trigger();

    EXPECT_NE(MenuItem("A"), nullptr);
    EXPECT_EQ(MenuItem("Z"), nullptr);
}

// The tree window comes from the menu command, so Start() and Trigger() must run before the
// pointers are fetched. The fixture does not own either pointer.
class FavoritesTreeTest : public FavoritesWindowsTest
{
protected:
    void SetUp() override
    {
        FavoritesWindowsTest::SetUp();
        Start();
        Trigger(CommandId::FavoritesTree);
        tree = Frame().Shell().FavoritesTree();
        ASSERT_NE(tree, nullptr);
        top = tree->Tree().topLevelItem(0);
        ASSERT_NE(top, nullptr);
    }

    QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text) const
    {
        for (int i = 0; i < parent->childCount(); ++i) {
            if (parent->child(i)->text(0) == text)
                return parent->child(i);
        }
        return nullptr;
    }

    CFavoritesTreeDlg* tree{};
    QTreeWidgetItem* top{};
};

// The top folder is filled before it is expanded. Below it, a folder with contents holds one child
// with empty text until it is opened, and an empty folder holds none. Files sort without regard to
// case: by character code "Shout.URL" would come before "b.url".
TEST_F(FavoritesTreeTest, ShowsTheFolderWithFoldersFirstAndPlaceholdersForTheFull)
{
    EXPECT_TRUE(tree->isVisible());
    EXPECT_EQ(top->text(0), Path("fav") + "/");
    EXPECT_FALSE(top->isExpanded());
    EXPECT_EQ(ChildTexts(top),
              (QStringList{"empty", "sub", "A.url", "b.url", "c.url", "Shout.URL"}));
    EXPECT_EQ(Child(top, "empty")->childCount(), 0);
    EXPECT_EQ(ChildTexts(Child(top, "sub")), QStringList{""});
    EXPECT_EQ(tree->Tree().ItemPath(Child(top, "b.url")), Path("fav/b.url"));
}

// Expanding swaps the placeholder for the folder's entries and collapsing puts it back, so the
// next expansion reads the disk again and finds later.url.
TEST_F(FavoritesTreeTest, FoldersAreReadWhenOpenedAndForgottenWhenClosed)
{
    QTreeWidgetItem* sub = Child(top, "sub");
    sub->setExpanded(true);
    EXPECT_EQ(ChildTexts(sub), QStringList{"inner.url"});

    Favorite("sub/later.url", page);
    sub->setExpanded(false);
    EXPECT_EQ(ChildTexts(sub), QStringList{""});
    sub->setExpanded(true);
    EXPECT_EQ(ChildTexts(sub), (QStringList{"inner.url", "later.url"}));
}

TEST_F(FavoritesTreeTest, ChoosingAShortcutOpensItsAddress)
{
    CRavlinView* active = Frame().ActiveView();
    // Selecting the item is enough to open it; no click or key is needed.
    tree->Tree().setCurrentItem(Child(top, "A.url"));
    EXPECT_EQ(tree->SelectedPath(), Path("fav/A.url"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return active->LocationUrl() == page; }, LoadWait));

    tree->Tree().setCurrentItem(Child(top, "Shout.URL")); // not a shortcut by its name
    tree->Tree().setCurrentItem(Child(top, "sub"));
    EXPECT_EQ(Frame().Views().size(), 1);
    EXPECT_TRUE(UserPrompts::TakeMessages().isEmpty());
}

// The tree is not read again when favorites change: a shortcut removed since it was read
// cannot be opened.
TEST_F(FavoritesTreeTest, ShortcutGoneSinceTheTreeWasReadSaysSo)
{
    QFile::remove(Path("fav/c.url"));
    tree->Tree().setCurrentItem(Child(top, "c.url"));
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"Error opening file.\nOperation aborted."});
}

// Reopening shows the same object, so a pointer to the window stays good after it is closed.
TEST_F(FavoritesTreeTest, ClosingOnlyHidesTheOneWindow)
{
    tree->close();
    EXPECT_FALSE(tree->isVisible());
    Trigger(CommandId::FavoritesTree);
    EXPECT_EQ(Frame().Shell().FavoritesTree(), tree);
    EXPECT_TRUE(tree->isVisible());
}

// The organiser's buttons ask through the prompts: what the user types or picks is done, a box
// the user cancels does nothing.
class OrganizeFavoritesTest : public FavoritesWindowsTest
{
protected:
    void SetUp() override
    {
        FavoritesWindowsTest::SetUp();
        dialog = std::make_unique<COrganizeFavoritesDlg>(Path("fav"));
    }

    // The final comparison catches a text that is not in the tree, when an earlier selection would
    // otherwise remain. A failed ASSERT here ends only this helper, not the calling test.
    void Choose(const QString& text) const
    {
        const QTreeWidgetItem* top = dialog->Tree().topLevelItem(0);
        for (int i = 0; i < top->childCount(); ++i) {
            if (top->child(i)->text(0) == text)
                dialog->Tree().setCurrentItem(top->child(i));
        }
        ASSERT_NE(dialog->Tree().currentItem(), nullptr);
        ASSERT_EQ(dialog->Tree().currentItem()->text(0), text);
    }

    // The text has to include the & of the button's access key, as text() returns it.
    void Press(const QString& text) const
    {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == text)
                button->click();
        }
    }

    std::unique_ptr<COrganizeFavoritesDlg> dialog;
};

TEST_F(OrganizeFavoritesTest, NewFolderAndRenameTakeTheTypedName)
{
    // The spaces around the typed name are trimmed before the folder is made.
    UserPrompts::QueueTextAnswer(" 新的 ");
    Press("新建文件夹(&N)");
    EXPECT_TRUE(QFileInfo(Path("fav/新的")).isDir());

    Choose("A.url");
    // Only the base name is typed: "Z" turns A.url into Z.url, so the extension is kept.
    UserPrompts::QueueTextAnswer("Z");
    Press("重命名(&R)");
    EXPECT_TRUE(QFile::exists(Path("fav/Z.url")));
    EXPECT_FALSE(QFile::exists(Path("fav/A.url")));

    Choose("b.url");
    // No answer is queued for these two presses, which counts as cancelling both boxes.
    Press("重命名(&R)");
    Press("新建文件夹(&N)");
    EXPECT_TRUE(QFile::exists(Path("fav/b.url")));
    EXPECT_TRUE(UserPrompts::TakeMessages().isEmpty());
}

TEST_F(OrganizeFavoritesTest, MoveTakesOnlyAnOfferedFolder)
{
    Choose("c.url");
    UserPrompts::QueueTextAnswer(Path("elsewhere"));
    Press("移至文件夹(&M)...");
    EXPECT_TRUE(QFile::exists(Path("fav/c.url")));

    // c.url is still selected after the refused move, so it need not be chosen again.
    UserPrompts::QueueTextAnswer(Path("fav/sub"));
    Press("移至文件夹(&M)...");
    EXPECT_TRUE(QFile::exists(Path("fav/sub/c.url")));
    EXPECT_FALSE(QFile::exists(Path("fav/c.url")));
}

TEST_F(OrganizeFavoritesTest, DeleteAsksFirst)
{
    Choose("b.url");
    // Without a queued answer the question counts as declined, and the file stays.
    Press("删除(&D)");
    EXPECT_TRUE(QFile::exists(Path("fav/b.url")));

    UserPrompts::QueueQuestionAnswer(true);
    Press("删除(&D)");
    EXPECT_FALSE(QFile::exists(Path("fav/b.url")));
    // Two copies of the question, one from the declined press and one from the accepted press.
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList(2, "确实要删除“b.url”吗？"));
}
