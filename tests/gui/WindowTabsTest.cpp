/*
 * Drives the real tab bar and window list dialog over a QMdiArea and checks that both agree with
 * one shared window registry. Opening a window creates a view that registers itself, after which
 * its title is set through the registry and shows up as a tab. The activator handed to both
 * widgets activates a window and records the call, so tests can tell a user's choice from a mere
 * update. The dialog tests reuse the tab fixture and add five titled windows. Views must die
 * before the registry they report to.
 */
#include "shell/CWindowListDlg.h"
#include "shell/CWindowRegistry.h"
#include "shell/CWindowTabBar.h"
#include "shell/MdiWindows.h"

#include "GuiTestApplication.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A browser view as the registry sees it: it enters at construction and leaves at deletion.
class RegisteredView : public QWidget
{
public:
    // Registers with an empty title; Open() sends the real one once the view sits in its window.
    // The key is taken from the view's own address here and in the destructor, so both calls mean
    // the same entry.
    explicit RegisteredView(CWindowRegistry& registry) : m_registry(registry)
    {
        m_registry.Register(std::string(), MdiWindows::KeyOf(this));
    }
    ~RegisteredView() override { m_registry.Unregister(MdiWindows::KeyOf(this)); }

private:
    CWindowRegistry& m_registry;
};

// Member order matters: the registry is declared before the frame and so outlives it and the child
// widgets it deletes, whose destructors may still call Unregister.
class WindowTabsTest : public ::testing::Test
{
protected:
    // The application object has to exist before any QWidget, and the frame is a member built with
    // the fixture, before SetUp() runs. Only the suite-level hook comes early enough.
    static void SetUpTestSuite() { GuiTestApplication(); }

    void SetUp() override
    {
        frame.resize(1000, 700);
        area = new QMdiArea(&frame);
        area->setGeometry(0, 0, 1000, 600);
        pane = new QWidget(&frame);
        pane->setGeometry(0, 600, 1000, 30);
        tabs = new CWindowTabBar(registry, *area, activate, pane);
        // A child counts as visible only when its ancestors are shown, so the isVisible() checks
        // on close buttons depend on this.
        frame.show();
    }

    void TearDown() override
    {
        // The windows go first, while the bar they report to is still there.
        for (QMdiSubWindow* window : area->subWindowList())
            delete window;
    }

    QMdiSubWindow* Open(const QString& title)
    {
        auto* view = new RegisteredView(registry);
        auto* window = area->addSubWindow(view);
        // A closed window is deleted together with its view, whose destructor takes the entry out
        // of the registry. The tests that close windows wait for that chain.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(300, 200);
        window->show();
        registry.SetTitle(title.toStdString(), MdiWindows::KeyOf(view));
        windows.push_back(window);
        return window;
    }

    void OpenSeveral(int count)
    {
        for (int i = 0; i < count; ++i)
            Open(QStringLiteral("window %1").arg(i));
    }

    QStringList TabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        return texts;
    }

    CWindowRegistry registry;
    QWidget frame;
    QMdiArea* area{};
    QWidget* pane{};
    CWindowTabBar* tabs{};
    // In opening order. An entry turns null when its window is deleted but keeps its place, so
    // later indexes stay valid.
    std::vector<QPointer<QMdiSubWindow>> windows;
    // The lambda touches the record declared below it only when called, by which time the whole
    // fixture is built.
    MdiWindows::Activator activate = [this](QMdiSubWindow* window) {
        area->setActiveSubWindow(window);
        activated.push_back(window);
    };
    // Raw pointers that may outlive their windows: compare them, never follow them.
    std::vector<QMdiSubWindow*> activated;
};

TEST_F(WindowTabsTest, OneTabPerWindowWithItsTitleAndCloseButton)
{
    Open("first");
    Open("second");
    registry.SetTitle("renamed", MdiWindows::KeyOf(windows[0]->widget()));

    EXPECT_EQ(TabTexts(), (QStringList{"renamed", "second"}));
    ASSERT_NE(tabs->CloseButton(1), nullptr);
    EXPECT_EQ(tabs->CloseButton(1)->text(), QStringLiteral("×"));
    const QRect tab = tabs->tabRect(1);
    // QRect::right() is the last pixel inside, hence the + 1. A tab covering 155 to 309 has its 15
    // pixel button at 295, flush with the right edge.
    EXPECT_EQ(tabs->CloseButton(1)->geometry(), QRect(tab.right() + 1 - 15, 0, 15, 15));
    EXPECT_EQ(tab.width(), 155);
}

TEST_F(WindowTabsTest, SevenWindowsInAThousandPixelsShareTheWidth)
{
    tabs->resize(1000, tabs->height());
    OpenSeveral(7);
    // 1000 / 7 is 142 in whole pixels, and 138 is 4 less; the 46 named below for twenty windows
    // follows the same sum, 50 - 4.
    EXPECT_EQ(tabs->TabWidth(), 138);
    EXPECT_EQ(tabs->tabRect(6).width(), 138);
    // The tabs adjoin from 0 without gaps: seven cover 966 pixels, so the last one is 965.
    EXPECT_EQ(tabs->tabRect(6).right(), 7 * 138 - 1);
    EXPECT_TRUE(tabs->CloseButton(6)->isVisible());
}

// Twenty windows would leave 46 pixels a tab, too few for any title: the tabs keep six
// characters and the row scrolls, the buttons with their tabs.
TEST_F(WindowTabsTest, TabsThatNoLongerFitKeepSixCharactersAndScroll)
{
    tabs->resize(1000, tabs->height());
    for (int i = 0; i < 20; ++i)
        Open(QStringLiteral("加厚保暖碎花连衣裙%1").arg(i));

    // Measured with the bar's own font, since the smallest width depends on it; the 15 added below
    // is the close button.
    const int sixCharacters =
        tabs->fontMetrics().horizontalAdvance(QStringLiteral("加厚保暖碎花…"));
    EXPECT_GE(tabs->TabWidth(), sixCharacters + 15);
    EXPECT_EQ(tabs->tabRect(7).width(), tabs->TabWidth());
    EXPECT_EQ(tabs->tabToolTip(19), QStringLiteral("加厚保暖碎花连衣裙19"));
    EXPECT_FALSE(tabs->CloseButton(19)->isVisible());

    // Activation scrolls the last tab into view, so its rectangle is read only afterwards. Tab 0
    // leaves the view in turn and its button is hidden.
    registry.Activate(true, MdiWindows::KeyOf(windows[19]->widget()));
    const QRect last = tabs->tabRect(19);
    EXPECT_GE(last.left(), 0);
    EXPECT_LE(last.right(), tabs->width());
    EXPECT_TRUE(tabs->CloseButton(19)->isVisible());
    EXPECT_EQ(tabs->CloseButton(19)->geometry(), QRect(last.right() + 1 - 15, 0, 15, 15));
    EXPECT_FALSE(tabs->CloseButton(0)->isVisible());

    registry.SetTitle("renamed", MdiWindows::KeyOf(windows[3]->widget()));
    EXPECT_EQ(tabs->tabToolTip(3), QStringLiteral("renamed"));
}

TEST_F(WindowTabsTest, NoCloseButtonsFromTwoHundredWindowsOn)
{
    tabs->resize(1000, tabs->height());
    OpenSeveral(200);
    EXPECT_EQ(tabs->count(), 200);
    EXPECT_EQ(tabs->CloseButton(0), nullptr);
    windows.back()->close();
    // Deletion after close() waits for the event loop. The assertion stops the test here, because
    // index 198 below exists only with 199 tabs.
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabs->count() == 199; }));
    tabs->resize(999, tabs->height()); // the next layout counts 199 windows
    EXPECT_NE(tabs->CloseButton(198), nullptr);
}

TEST_F(WindowTabsTest, CloseButtonOfAnotherTabClosesOnlyThatWindow)
{
    OpenSeveral(3);
    // Makes the last window active, so the click below hits a tab that is not the current one;
    // clearing the record leaves only the calls made by the click.
    activate(windows[2]);
    activated.clear();

    tabs->CloseButton(0)->click();

    // Compared before the wait, because windows[0] becomes null once its window is deleted.
    EXPECT_EQ(activated, (std::vector<QMdiSubWindow*>{windows[0]}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return windows[0].isNull(); }));
    EXPECT_FALSE(windows[1].isNull());
    EXPECT_FALSE(windows[2].isNull());
    EXPECT_EQ(TabTexts(), (QStringList{"window 1", "window 2"}));
}

TEST_F(WindowTabsTest, ChoosingATabActivatesAndRestoresItsWindow)
{
    OpenSeveral(2);
    windows[0]->showMinimized();

    emit tabs->tabBarClicked(0);

    // Looks at the last call only, so at least one activation must have been recorded; back() on
    // an empty vector is undefined.
    EXPECT_EQ(activated.back(), windows[0]);
    EXPECT_FALSE(windows[0]->isMinimized());
}

TEST_F(WindowTabsTest, ActivationSelectsTheTabWithoutActivatingAgain)
{
    OpenSeveral(3);
    activated.clear();
    // Goes through the registry alone. The tab selection that follows must not be taken for a
    // user's choice, so the record stays empty.
    registry.Activate(true, MdiWindows::KeyOf(windows[1]->widget()));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(activated.empty());
}

class WindowListTest : public WindowTabsTest
{
protected:
    void SetUp() override
    {
        WindowTabsTest::SetUp();
        // Opened out of alphabetical order, so a list in registry order cannot pass for a sorted
        // one.
        for (const char* title : {"delta", "Alpha", "echo", "charlie", "bravo"})
            Open(title);
        dialog = std::make_unique<CWindowListDlg>(registry, *area, activate, &frame);
        dialog->FillList();
    }

    QStringList Items() const
    {
        QStringList items;
        for (int row = 0; row < dialog->List()->count(); ++row)
            items << dialog->List()->item(row)->text();
        return items;
    }
    // Adds to the selection and clears nothing, so repeated calls accumulate. Each title must be
    // in the list, as first() needs a match.
    void Choose(const QStringList& titles)
    {
        for (const QString& title : titles)
            dialog->List()->findItems(title, Qt::MatchExactly).first()->setSelected(true);
    }
    // Looks titles up through the registry, so a renamed window is found by its current title.
    // Yields null when no open window matches, which callers do not check.
    QMdiSubWindow* Window(const char* title) const
    {
        for (QMdiSubWindow* window : area->subWindowList()) {
            const int index = registry.IndexOf(MdiWindows::KeyOf(window->widget()));
            if (registry.TitleAt(index) == title)
                return window;
        }
        return nullptr;
    }
    bool Enabled(int id) const { return dialog->Button(id)->isEnabled(); }

    // Destroyed before the base fixture's members, so the frame, area and registry are still there
    // when the dialog goes.
    std::unique_ptr<CWindowListDlg> dialog;
};

TEST_F(WindowListTest, ListsTheTitlesSortedWithNothingChosen)
{
    EXPECT_EQ(Items(), (QStringList{"Alpha", "bravo", "charlie", "delta", "echo"}));
    EXPECT_TRUE(dialog->List()->selectedItems().isEmpty());
    EXPECT_TRUE(Enabled(CWindowListDlg::Cancel));
    EXPECT_TRUE(Enabled(CWindowListDlg::SelectAll));
    for (int id : {3, 4, 5, 6, 8, 9, 10, 11})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(WindowListTest, ButtonsFollowTheChoice)
{
    Choose({"bravo"});
    EXPECT_TRUE(Enabled(CWindowListDlg::Activate));
    EXPECT_TRUE(Enabled(CWindowListDlg::ClosePages));
    // The second call makes two chosen windows: Activate goes off, while Cascade accepts several.
    // Inverting two of five then leaves three.
    Choose({"delta"});
    EXPECT_FALSE(Enabled(CWindowListDlg::Activate));
    EXPECT_TRUE(Enabled(CWindowListDlg::Cascade));

    dialog->Button(CWindowListDlg::InvertSelection)->click();
    EXPECT_EQ(dialog->List()->selectedItems().size(), 3);
    dialog->Button(CWindowListDlg::SelectAll)->click();
    EXPECT_EQ(dialog->List()->selectedItems().size(), 5);
}

TEST_F(WindowListTest, ActivateTakesTheItemWithTheFocus)
{
    Choose({"Alpha", "echo"});
    QListWidgetItem* focus = dialog->List()->findItems("charlie", Qt::MatchExactly).first();
    // NoUpdate moves the focus without touching the selection, so "charlie" has the focus while
    // only "Alpha" and "echo" are chosen.
    dialog->List()->setCurrentItem(focus, QItemSelectionModel::NoUpdate);
    activated.clear();

    emit dialog->List()->itemDoubleClicked(focus);

    EXPECT_EQ(activated, (std::vector<QMdiSubWindow*>{Window("charlie")}));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(WindowListTest, CascadeMinimisesTheWindowsNotChosen)
{
    Choose({"bravo", "delta"});
    // A chosen window that starts minimised shows that cascading also restores it.
    Window("bravo")->showMinimized();

    dialog->Button(CWindowListDlg::Cascade)->click();

    for (const char* title : {"Alpha", "charlie", "echo"})
        EXPECT_TRUE(Window(title)->isMinimized()) << title;
    for (const char* title : {"bravo", "delta"})
        EXPECT_FALSE(Window(title)->isMinimized()) << title;
    EXPECT_NE(Window("bravo")->pos(), Window("delta")->pos());
    EXPECT_EQ(dialog->List()->selectedItems().size(), 2);
    EXPECT_TRUE(Enabled(CWindowListDlg::Cascade));
}

TEST_F(WindowListTest, TilingsShareTheAreaAmongTheChosenWindows)
{
    Choose({"Alpha", "echo"});
    dialog->Button(CWindowListDlg::TileOneAboveAnother)->click();
    const QRect alpha = Window("Alpha")->geometry();
    const QRect echo = Window("echo")->geometry();
    EXPECT_EQ(alpha.width(), area->viewport()->width());
    EXPECT_EQ(echo.width(), area->viewport()->width());
    EXPECT_EQ(alpha.top(), 0);
    // bottom() is the last row inside the upper window, so + 1 means the two touch without gap or
    // overlap; right() works the same way for the side by side case.
    EXPECT_EQ(echo.top(), alpha.bottom() + 1);
    // The minimised windows keep their row at the bottom free.
    EXPECT_LT(echo.bottom(), Window("bravo")->geometry().top());

    dialog->Button(CWindowListDlg::TileSideBySide)->click();
    EXPECT_EQ(Window("Alpha")->geometry().left(), 0);
    EXPECT_EQ(Window("echo")->geometry().left(), Window("Alpha")->geometry().right() + 1);
    EXPECT_EQ(Window("echo")->geometry().height(), Window("Alpha")->geometry().height());
}

TEST_F(WindowListTest, MinimiseAndRestoreActOnTheChosenWindows)
{
    Choose({"charlie", "echo"});
    dialog->Button(CWindowListDlg::Minimise)->click();
    EXPECT_TRUE(Window("charlie")->isMinimized());
    EXPECT_TRUE(Window("echo")->isMinimized());
    EXPECT_FALSE(Window("delta")->isMinimized());
    // No new choice is made in between: restoring works only because the selection survives
    // minimising.
    dialog->Button(CWindowListDlg::Restore)->click();
    EXPECT_FALSE(Window("charlie")->isMinimized());
}

TEST_F(WindowListTest, ClosePagesLeavesTheOtherWindowsListedAndNothingChosen)
{
    Choose({"Alpha", "delta"});
    // Checked without running the event loop, so the windows must be gone from area, list and tabs
    // when click() returns. The tabs keep opening order while the list stays sorted.
    dialog->Button(CWindowListDlg::ClosePages)->click();

    EXPECT_EQ(Items(), (QStringList{"bravo", "charlie", "echo"}));
    EXPECT_EQ(area->subWindowList().size(), 3);
    EXPECT_TRUE(dialog->List()->selectedItems().isEmpty());
    EXPECT_FALSE(Enabled(CWindowListDlg::ClosePages));
    EXPECT_EQ(TabTexts(), (QStringList{"echo", "charlie", "bravo"}));
}

TEST_F(WindowListTest, EntryWhoseWindowIsGoneIsPassedOver)
{
    registry.SetClosing(); // the registry keeps the entry of the window closed next
    delete Window("bravo");
    // The list was filled before the deletion and still shows "bravo". It sorts ahead of
    // "charlie", so giving up at the missing window would leave "charlie" unminimised.
    Choose({"bravo", "charlie"});
    dialog->Button(CWindowListDlg::Minimise)->click();
    EXPECT_TRUE(Window("charlie")->isMinimized());
}

} // namespace
