/*
 * Drives a CAddressBar with simulated keys, clicks and signals, and checks where it sends the user
 * and what it remembers. The fixture gives the bar a profile holding numbered addresses and a
 * navigator that records requests instead of opening pages. Tests store addresses first, because
 * the bar is built on first use, then act and compare the navigator's lists, the shown items and
 * the profile.
 */
#include "platform/MarketSettings.h"
#include "shell/AddressNavigator.h"
#include "shell/CAddressBar.h"

#include "GuiTestApplication.h"
#include "MemoryProfile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class RecordingNavigator : public AddressNavigator
{
public:
    bool NavigateActiveWindow(const QString& address) override
    {
        // A refused address is not recorded, so a test can tell a navigation from the fallback to
        // OpenInNewWindow.
        if (!HasWindow)
            return false;
        Navigated << address;
        return true;
    }
    void OpenInNewWindow(const QString& address) override { Opened << address; }

    bool HasWindow{true};
    QStringList Navigated;
    QStringList Opened;
};

class AddressBarTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { GuiTestApplication(); }

    void Store(int number, const std::string& address)
    {
        profile.WriteString("History", "url" + std::to_string(number), address);
    }
    std::string Stored(int number) const
    {
        // The "-" default marks a missing entry, which an empty stored string could not be told
        // from.
        return profile.GetString("History", "url" + std::to_string(number), "-");
    }

    // Builds the bar at the first call, so a test has time to store addresses or change the market
    // beforehand. Items and Edit come through here too and build it just the same.
    CAddressBar& Bar()
    {
        if (!bar)
            bar = std::make_unique<CAddressBar>(profile, market, navigator);
        return *bar;
    }
    QStringList Items()
    {
        QStringList items;
        for (int i = 0; i < Bar().count(); ++i)
            items << Bar().itemText(i);
        return items;
    }
    QLineEdit* Edit() { return Bar().lineEdit(); }

    void Type(const QString& text) { QTest::keyClicks(Edit(), text); }
    void Enter(const QString& text)
    {
        // Puts the whole text in at once, without the keystrokes that Type sends.
        Edit()->setText(text);
        QTest::keyClick(Edit(), Qt::Key_Return);
    }

    // The order of these members matters. They are destroyed in reverse, so the bar goes before
    // the objects it was built with; a window destroyed first would delete a child bar that the
    // unique_ptr then deletes again.
    MemoryProfile profile;
    MarketSettings market;
    RecordingNavigator navigator;
    QWidget window; // a bar placed in it goes before it
    std::unique_ptr<CAddressBar> bar;
};

TEST_F(AddressBarTest, ListStartsWithStoredAddressesUpToTheFirstGap)
{
    Store(1, "http://a/");
    Store(2, "http://b/");
    Store(4, "http://d/");
    // url3 is missing, so the address under url4 is not reached.
    EXPECT_EQ(Items(), QStringList({"http://a/", "http://b/"}));
    EXPECT_EQ(Edit()->text(), "") << "no stored address is shown before a window is active";
}

TEST_F(AddressBarTest, EnterGoesToTheNormalisedAddressAndRemembersIt)
{
    Store(1, "http://old/");
    Enter("http://intranet");

    EXPECT_EQ(navigator.Navigated, QStringList({"http://intranet/"}));
    // The new address goes to the front and moves the stored one from url1 to url2.
    EXPECT_EQ(Items(), QStringList({"http://intranet/", "http://old/"}));
    EXPECT_EQ(Stored(1), "http://intranet/");
    EXPECT_EQ(Stored(2), "http://old/");
}

TEST_F(AddressBarTest, EnterWithoutAWindowOpensOneAndLeavesTheListAlone)
{
    navigator.HasWindow = false;
    Enter("http://www.taobao.com");

    // The navigator refused, so the address is opened as typed, without the closing slash a
    // navigated host gets.
    EXPECT_EQ(navigator.Opened, QStringList({"http://www.taobao.com"}));
    EXPECT_TRUE(Items().isEmpty());
    EXPECT_EQ(Stored(1), "http://www.taobao.com");
}

TEST_F(AddressBarTest, EnterOnAnEmptyFieldDoesNothingButSpacesAreAnAddress)
{
    Enter("");
    EXPECT_TRUE(navigator.Navigated.isEmpty());
    // Still the default, so the empty field wrote nothing.
    EXPECT_EQ(Stored(1), "-");

    Enter("   ");
    EXPECT_EQ(navigator.Navigated, QStringList({"   "}));
}

TEST_F(AddressBarTest, EnterOnTheTextOfAnItemGoesThereOnce)
{
    Store(1, "http://a/");
    Enter("http://a/");
    EXPECT_EQ(navigator.Navigated, QStringList({"http://a/"}));
    // An address already in the list is added again at the front; duplicates are not merged.
    EXPECT_EQ(Items(), QStringList({"http://a/", "http://a/"}));
}

TEST_F(AddressBarTest, ChosenItemIsOpenedButNotRemembered)
{
    Store(1, "http://a/");
    Store(2, "http://b/");
    navigator.HasWindow = false;
    // Emits the signal of a user's choice; index 1 is the second item.
    Bar().activated(1);

    EXPECT_EQ(navigator.Opened, QStringList({"http://b/"}));
    EXPECT_EQ(Stored(1), "http://a/");
    // A remembered choice would have put b into url1 and pushed the old entries down to url3.
    EXPECT_EQ(Stored(3), "-");

    navigator.HasWindow = true;
    Bar().activated(0);
    EXPECT_EQ(navigator.Navigated, QStringList({"http://a/"}));
}

TEST_F(AddressBarTest, ArrowKeysOpenTheListWithoutGoingAnywhere)
{
    Store(1, "http://a/");
    Store(2, "http://b/");
    QTest::keyClick(Edit(), Qt::Key_Down);
    QTest::keyClick(Edit(), Qt::Key_Down);
    EXPECT_TRUE(navigator.Navigated.isEmpty());
    EXPECT_TRUE(navigator.Opened.isEmpty());
    EXPECT_TRUE(Bar().view()->isVisible());
}

TEST_F(AddressBarTest, TypingCompletesFromTheListWithTheTailSelected)
{
    Store(1, "http://item.taobao.com/");
    Store(2, "http://www.taobao.com/");
    Bar();

    Type("http://w");
    EXPECT_EQ(Edit()->text(), "http://www.taobao.com/");
    EXPECT_EQ(Edit()->selectedText(), "ww.taobao.com/");

    // The next keystroke replaces the selected tail; one no item continues stays as typed.
    Type("x");
    EXPECT_EQ(Edit()->text(), "http://wx");
    EXPECT_FALSE(Edit()->hasSelectedText());
}

TEST_F(AddressBarTest, DeletingTheSelectedTailKeepsTheTypedText)
{
    Store(1, "http://www.taobao.com/");
    Bar();
    Type("http://w");
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(Edit()->text(), "http://w");

    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(Edit()->text(), "http://www.taobao.com/") << "a shorter text completes again";
}

TEST_F(AddressBarTest, ShownAddressIsNotCompleted)
{
    // The address set below is a prefix of this item, so a completion would show as the longer
    // text.
    Store(1, "http://a/long");
    Bar().SetAddressText("http://a/");
    EXPECT_EQ(Edit()->text(), "http://a/");
    EXPECT_TRUE(navigator.Navigated.isEmpty());
}

// Words search the marketplace in the active window, typed or chosen from the list, and are
// remembered as typed; an address with a space around it is still an address.
TEST_F(AddressBarTest, WordsSearchTheMarketplaceInsteadOfGoingNowhere)
{
    market.SearchHost = "s.demo.test";
    Enter("dress red");
    Enter(QStringLiteral("连衣裙"));
    Enter("A&B");
    Enter("size 38/M");
    Enter("taobao.com ");
    // Spaces, the slash and Chinese characters stay as typed, while "&" becomes %26 because it
    // would otherwise end the q parameter.
    EXPECT_EQ(navigator.Navigated,
              QStringList({"http://s.demo.test/search?q=dress red",
                           QStringLiteral("http://s.demo.test/search?q=连衣裙"),
                           "http://s.demo.test/search?q=A%26B",
                           "http://s.demo.test/search?q=size 38/M", "taobao.com "}));
    // Newest first: after five entries the first one typed is at url5 and the fourth at url2.
    EXPECT_EQ(Stored(5), "dress red");
    EXPECT_EQ(Stored(2), "size 38/M");

    navigator.Navigated.clear();
    Bar().activated(Bar().findText("dress red"));
    navigator.HasWindow = false;
    Enter("intranet");
    EXPECT_EQ(navigator.Navigated, QStringList({"http://s.demo.test/search?q=dress red"}));
    EXPECT_EQ(navigator.Opened, QStringList({"http://s.demo.test/search?q=intranet"}));
}

TEST_F(AddressBarTest, ComingIntoTheFieldSelectsAllItsTextSoTypingReplacesIt)
{
    // Takes the keyboard first, so that the click below really brings the focus into the bar.
    auto* other = new QLineEdit(&window);
    // Built here rather than by Bar(), which would give it no parent; later Bar() calls return
    // this one.
    bar = std::make_unique<CAddressBar>(profile, market, navigator, &window);
    bar->move(0, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus changes take effect in an active window, so the rest of the test makes no sense
    // without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    Bar().SetAddressText("http://www.taobao.com/");

    QTest::mouseClick(Edit(), Qt::LeftButton, {}, QPoint(20, Edit()->height() / 2));
    EXPECT_EQ(Edit()->selectedText(), "http://www.taobao.com/");
    Type("x");
    EXPECT_EQ(Edit()->text(), "x");

    // A click into the field that already has the keyboard places the caret as usual.
    QTest::mouseClick(Edit(), Qt::LeftButton, {}, QPoint(2, Edit()->height() / 2));
    EXPECT_FALSE(Edit()->hasSelectedText());

    other->setFocus();
    Bar().FocusAndSelectAll();
    EXPECT_TRUE(Bar().hasFocus());
    EXPECT_EQ(Edit()->selectedText(), "x");
}

} // namespace
