/*
 * Checks the registry of open views, what it tells the tab bar, and the arithmetic that places
 * tabs and windows. A recording listener stands in for the tab bar and writes each call down
 * together with the registry's count at that moment, so the order of telling and changing can be
 * checked as text. Views are known to the registry only by address, so the elements of an int
 * array serve as views. The geometry tests need no registry and compare plain numbers.
 */
#include "shell/CWindowRegistry.h"
#include "shell/WindowGeometry.h"
#include "shell/WindowTabsListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the tab bar is told, with the number of registered views at that moment.
class RecordingTabs : public WindowTabsListener
{
public:
    explicit RecordingTabs(const CWindowRegistry& registry) : m_registry(registry) {}

    void OnViewRegistered(const std::string& title, const void* view) override
    {
        Record("insert " + title, view);
    }
    void OnViewUnregistered(const void* view) override { Record("delete", view); }
    void OnTitleChanged(const std::string& title, const void* view) override
    {
        Record("title " + title, view);
    }
    void OnViewActivated(const void* view) override { Record("select", view); }

    std::vector<std::string> calls;
    // First element of the fixture's array; must be set before the first call is recorded, as view
    // numbers are measured from it.
    const int* views = nullptr;

private:
    // The distance from the array's start gives the view's number: &views[1] with two views
    // registered is recorded as "#1 of 2".
    void Record(const std::string& what, const void* view)
    {
        calls.push_back(what + " #" + std::to_string(static_cast<const int*>(view) - views) +
                        " of " + std::to_string(m_registry.Count()));
    }
    const CWindowRegistry& m_registry;
};

// The registry is declared before the tabs, which keep a reference to it. The values in the array
// are never used, only their addresses.
class WindowRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { tabs.views = views; }
    const void* View(int i) const { return &views[i]; }

    int views[4] = {};
    CWindowRegistry registry;
    RecordingTabs tabs{registry};
};

TEST_F(WindowRegistryTest, KeepsViewsAndTitlesInOrderOfConstruction)
{
    for (int i = 0; i < 3; ++i)
        registry.Register("", View(i));
    registry.SetTitle("二", View(1));
    // Removing the first view moves the others down: view 1 is now at index 0 and view 2 at index
    // 1.
    registry.Unregister(View(0));

    ASSERT_EQ(registry.Count(), 2);
    EXPECT_EQ(registry.ViewAt(0), View(1));
    EXPECT_EQ(registry.TitleAt(0), "二");
    EXPECT_EQ(registry.IndexOf(View(2)), 1);
    EXPECT_EQ(registry.IndexOf(View(0)), -1);
}

TEST_F(WindowRegistryTest, TellsTheTabsWhileTheViewStillCountsOnRemoval)
{
    registry.Register("", View(0)); // before the tab bar exists: lists only
    registry.AttachTabs(&tabs);
    registry.Register("", View(1));
    registry.SetTitle("page", View(1));
    registry.Activate(true, View(1));
    registry.Activate(false, View(0));
    registry.Unregister(View(0));

    // An insert is told after the view is added, a delete before it is taken out, so both show 2.
    // View 0 came before the tab bar and has no insert, yet its delete is told. Deactivating a
    // view tells nothing. The two spaces after "insert" surround an empty title.
    EXPECT_EQ(tabs.calls, (std::vector<std::string>{"insert  #1 of 2", "title page #1 of 2",
                                                    "select #1 of 2", "delete #0 of 2"}));
    EXPECT_EQ(registry.Count(), 1);
}

TEST_F(WindowRegistryTest, ClosingFreezesTheRegistry)
{
    registry.AttachTabs(&tabs);
    registry.Register("", View(0));
    registry.Register("", View(1));
    // Drops the two inserts, so that any call recorded from here on comes from the closing steps.
    tabs.calls.clear();

    registry.ForgetAll();
    registry.SetClosing();
    registry.Unregister(View(0));
    registry.SetTitle("late", View(1));
    // Once closing is set even a new view is refused, which is why the count below stays 0.
    registry.Register("", View(2));

    EXPECT_TRUE(registry.IsClosing());
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_TRUE(tabs.calls.empty());
}

TEST_F(WindowRegistryTest, UnknownViewChangesNothing)
{
    registry.Register("", View(0));
    registry.SetTitle("x", View(3));
    registry.Unregister(View(3));
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry.TitleAt(0), "");
}

TEST(WindowTabGeometry, TabsShrinkOnlyWhenTheyNoLongerFit)
{
    struct Case
    {
        int clientWidth;
        int views;
        int width;
        bool buttons;
    };
    // The width is the client width divided by the number of views, less 4, and at most 155. So
    // 954 / 6 = 159 gives 155, 953 / 6 = 158 gives 154, and 1000 / 7 = 142 gives 138. No views
    // gives the full 155 without dividing by zero, and 300 / 100 - 4 is -1. Buttons need at least
    // one view, fewer than 200 and a positive width.
    const Case cases[] = {
        {1000, 20, 46, true}, {1000, 6, 155, true},  {1000, 7, 138, true},
        {954, 6, 155, true},  {953, 6, 154, true},   {1000, 0, 155, false},
        {1000, 199, 1, true}, {1000, 200, 1, false}, {300, 100, -1, false},
    };
    for (const Case& c : cases) {
        const int width = WindowGeometry::TabWidthFor(c.clientWidth, c.views);
        EXPECT_EQ(width, c.width) << c.clientWidth << " / " << c.views;
        EXPECT_EQ(WindowGeometry::ShowsCloseButtons(c.views, width), c.buttons)
            << c.clientWidth << " / " << c.views;
    }
}

TEST(WindowTabGeometry, CloseButtonSitsAtTheTabsTopRight)
{
    // The button's right edge meets the tab's: 159 + 155 - 15 = 299. Its top lies 2 above the
    // tab's top, at 0.
    EXPECT_EQ(WindowGeometry::CloseButtonRect({159, 2, 155, 20}), (WindowRect{299, 0, 15, 15}));
}

TEST(WindowTiling, SharesTheAreaWithoutGapsInWindowOrder)
{
    const WindowRect area{10, 20, 100, 50};
    // Each edge is a rounded-down share of the whole, so the remainder is spread and the last
    // window ends exactly at the border. For height 50 the edges are 0, 16, 33 and 50, giving 16,
    // 17 and 17; for width 100 they are 0, 33, 66 and 100.
    EXPECT_EQ(WindowGeometry::TileOneAboveAnother(area, 3),
              (std::vector<WindowRect>{{10, 20, 100, 16}, {10, 36, 100, 17}, {10, 53, 100, 17}}));
    EXPECT_EQ(WindowGeometry::TileSideBySide(area, 3),
              (std::vector<WindowRect>{{10, 20, 33, 50}, {43, 20, 33, 50}, {76, 20, 34, 50}}));
    EXPECT_EQ(WindowGeometry::TileSideBySide(area, 1), (std::vector<WindowRect>{area}));
    EXPECT_TRUE(WindowGeometry::TileOneAboveAnother(area, 0).empty());
}

} // namespace
