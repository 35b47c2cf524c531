// The shop list dialog end to end: the real web engine loads the shop page behind the demo
// marketplace, the list fills, and "批量下载" hands it to the item download dialog, whose rows
// come back as "已下载" when it closes. The controls and texts of both list dialogs' templates.

#include "FlowTestBench.h"
#include "GuiTestApplication.h"
#include "ListDialogChecks.h"
#include "MemoryProfile.h"

#include "batch/BatchList.h"
#include "batch/CBrowserDlg.h"
#include "batch/CShopListDlg.h"
#include "browser/WebEngineBrowserControl.h"
#include "browser/WebProfile.h"
#include "package/CItemBatchDlg.h"
#include "platform/CookieJar.h"
#include "uisupport/UserPrompts.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QWebEngineView>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using namespace FlowTestBench;

// Milliseconds, so two minutes. The waits return as soon as their condition holds, so the length
// costs time only in a failing run.
constexpr int RunWait = 120000;

// The static inside the function builds the marketplace at the first call and keeps it to the end
// of the process, so the fixture and the separate browser dialog test share one server and one
// proxy address.
DemoMarketServer& Market()
{
    static DemoMarketServer market;
    return market;
}

// The fixture plays the main frame's part between two dialogs: a download request of the list
// dialog opens the item dialog, and the item dialog's flow reports back to the list for marking.
// Tests act through the controls, as a user would, and then wait on the status line, the rows or
// the count of ended runs.
class ShopListDlgTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        GuiTestApplication(Market().Proxy());
        UserPrompts::SetTestMode(true);
    }

    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, with no dialog made
        // yet; its null checks cover that.
        ASSERT_FALSE(Market().Proxy().empty()) << "no demo marketplace";
        // Drops messages left by an earlier test, since the prompts are shared by the whole
        // process.
        UserPrompts::TakeMessages();
        OpenShopListDlg();
    }

    // As the main frame makes it, over parent, prepared and shown; one made before is closed.
    void OpenShopListDlg(QWidget* parent = nullptr)
    {
        // The old dialog has to be gone before its successor is made. Sending the deferred deletes
        // carries out a deletion the close has posted without waiting for the event loop.
        if (shopDlg) {
            shopDlg->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The dialog works on the fixture's bench, web profile and settings, so it must be
        // destroyed before they are. The single address passed here is the one entry the address
        // box shows in the first test.
        shopDlg = new CShopListDlg(
            {{bench.batch, bench.market, Timing::Real(), bench.work.Path().string()},
             bench.network,
             bench.transfers},
            *web, profile, {QStringLiteral("http://shopsearch.taobao.com/")}, parent);
        // Without a context object the connection lasts as long as the dialog, and its lambda uses
        // this fixture; that is one more reason for TearDown to end the dialogs.
        QObject::connect(
            shopDlg, &CListDlg::DownloadRequested,
            [this](int listIndex, RunScope scope) { OpenItemBatch(listIndex, scope); });
        shopDlg->PrepareList();
        shopDlg->show();
    }

    // Runs before the fixture's members are destroyed, so the dialogs go while the objects they
    // were given still exist. The item dialog closes first because its closing marks rows in the
    // shop list.
    void TearDown() override
    {
        for (QDialog* dialog : {static_cast<QDialog*>(itemDlg), static_cast<QDialog*>(shopDlg)})
            if (dialog)
                dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // As the main frame does it: one item download dialog, which marks the list when it closes.
    void OpenItemBatch(int listIndex, RunScope scope)
    {
        // An item dialog that is still open is reused and merely given the new target below. Once
        // it has been closed and deleted the pointer is null, and the next request makes and
        // connects a fresh one.
        if (!itemDlg) {
            itemDlg = new CItemBatchDlg(bench.Context(), bench.Layout(), *web);
            QObject::connect(&itemDlg->Flow(), &ItemDownloadFlow::MarkDownloaded, [this] {
                // The pointer is read when the signal arrives, not when it is connected: a list
                // dialog reopened in between is the one marked, and a closed one is passed over.
                if (shopDlg)
                    shopDlg->Flow().OnMarkDownloaded();
            });
            QObject::connect(&itemDlg->Flow(), &ItemDownloadFlow::RunEnded,
                             [this] { ++runsEnded; });
        }
        itemDlg->SetRunTarget(listIndex, scope, QString());
        itemDlg->show();
    }

    // The cast is unchecked, so the id must be that of a push button.
    QPushButton& Button(int id) const { return *static_cast<QPushButton*>(shopDlg->Control(id)); }
    QString Status() const
    {
        return static_cast<QLabel*>(shopDlg->Control(CShopListDlg::StatusText))->text();
    }
    QString ListedCount() const { return ListedCountLine(*shopDlg); }
    QTableWidget& List() const
    {
        return *static_cast<QTableWidget*>(shopDlg->Control(CShopListDlg::ItemList));
    }
    // Returns straight after the click, while the list is still being read; callers wait for the
    // end themselves.
    void Synchronise(const QString& address)
    {
        static_cast<QComboBox*>(shopDlg->Control(CShopListDlg::AddressBox))
            ->setCurrentText(address);
        Button(CShopListDlg::SyncButton).click();
    }
    // The condition is tested before any waiting, so after a second synchronisation this relies on
    // the click having replaced the ready text of the list before. A paused list ends on the same
    // text.
    bool WaitForReady()
    {
        return QTest::qWaitFor(
            [this] { return Status() == QStringLiteral("您可以点批量下载开始下载!"); }, RunWait);
    }

    // Members are destroyed from the last to the first, so the web profile goes before the cookie
    // jar and the storage folder it was built on. Keep that order.
    Workbench bench{Market()};
    TempFolder storage;
    CookieJar jar;
    std::unique_ptr<WebProfile> web =
        std::make_unique<WebProfile>(jar, QString::fromStdString(storage.Path().string()));
    MemoryProfile profile;
    // These become null by themselves when a dialog is deleted, which the checks for an open
    // dialog depend on.
    QPointer<CShopListDlg> shopDlg;
    QPointer<CItemBatchDlg> itemDlg;
    int runsEnded{0};
};

TEST_F(ShopListDlgTest, OpensWithTheTemplatesControlsAndTexts)
{
    EXPECT_EQ(shopDlg->windowTitle(), "批量下载任何店铺宝贝");
    EXPECT_FALSE(shopDlg->isModal());
    ExpectListDialogControls(*shopDlg,
                             {{CShopListDlg::SyncButton, "同步宝贝列表"},
                              {CShopListDlg::PauseButton, "暂停搜索"},
                              {CShopListDlg::ContinueButton, "继续搜索"},
                              {CShopListDlg::BatchDownloadButton, "批量下载"},
                              {CShopListDlg::DownloadCurrentButton, "下载当前宝贝"},
                              {CShopListDlg::ViewItemButton, "查看宝贝"}},
                             CShopListDlg::ItemList, CShopListDlg::HiddenBrowser);
    EXPECT_EQ(Status(), "请稍候......");
    EXPECT_EQ(static_cast<QLineEdit*>(shopDlg->Control(CShopListDlg::StartPageEdit))->text(), "1");
    auto* address = static_cast<QComboBox*>(shopDlg->Control(CShopListDlg::AddressBox));
    EXPECT_EQ(address->count(), 1);
    EXPECT_EQ(address->lineEdit()->placeholderText(), "店铺地址或分类宝贝页面地址");
}

TEST_F(ShopListDlgTest, ShopAndCategoryListsFillAndTheBatchIsDownloadedAndMarked)
{
    Synchronise(QStringLiteral("http://bigshop.taobao.com/category-1001.htm"));
    ASSERT_TRUE(WaitForReady()) << Status().toStdString();
    EXPECT_EQ(List().rowCount(), 48);
    ExpectBothColumnsShow(*shopDlg, List(), RunWait);

    // The second list replaces the first: 12 rows are expected afterwards, not 48 + 12 = 60.
    Synchronise(QStringLiteral("http://shopsearch.taobao.com/shop/view_shop.htm"));
    EXPECT_FALSE(Button(CShopListDlg::BatchDownloadButton).isEnabled());
    EXPECT_TRUE(Button(CShopListDlg::PauseButton).isEnabled());
    ASSERT_TRUE(WaitForReady()) << Status().toStdString();
    ASSERT_EQ(List().rowCount(), 12);
    EXPECT_TRUE(Button(CShopListDlg::BatchDownloadButton).isEnabled());
    EXPECT_FALSE(Button(CShopListDlg::PauseButton).isEnabled());

    ExpectDownloadCurrentWantsARow(*shopDlg, CShopListDlg::DownloadCurrentButton);
    // A download request would have made the item dialog during the click, so a null pointer shows
    // that none was sent.
    EXPECT_FALSE(itemDlg);

    Button(CShopListDlg::BatchDownloadButton).click();
    ASSERT_TRUE(itemDlg);
    static_cast<QPushButton*>(itemDlg->Control(CItemBatchDlg::DownloadButton))->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return runsEnded == 1; }, RunWait));
    EXPECT_EQ(bench.Rows().size(), 12u);

    // The marks are due when the item dialog closes, not when the run ends, so the close comes
    // before the rows are read.
    itemDlg->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(List().item(row, 1)->text(), "已下载") << row;
}

// After a restart the list comes back with the shop it was synchronised from; a paused list says
// so beside its count.
TEST_F(ShopListDlgTest, ListComesBackWithItsShopAndAPausedListSaysItIsPaused)
{
    const QString shop = QStringLiteral("http://shopsearch.taobao.com/shop/view_shop.htm");
    Synchronise(shop);
    ASSERT_TRUE(WaitForReady()) << Status().toStdString();
    EXPECT_EQ(ListedCount(), "已列出12个宝贝");

    // Stands for the restart: the dialog is new, while the bench and the settings it reads are the
    // same. The rows are expected at once, with no synchronisation.
    OpenShopListDlg();
    EXPECT_EQ(static_cast<QComboBox*>(shopDlg->Control(CShopListDlg::AddressBox))->currentText(),
              shop);
    EXPECT_EQ(List().rowCount(), 12);
    EXPECT_EQ(ListedCount(), "已列出12个宝贝");

    // The first of its pages is read to its end, then the list stands.
    Synchronise(shop);
    // The pause comes before the event loop has run again, so no item is listed yet. The page
    // under way still delivers its 5 items, and the other 7 wait for the continue button.
    Button(CShopListDlg::PauseButton).click();
    EXPECT_EQ(ListedCount(), "已列出0个宝贝,已暂停");
    ASSERT_TRUE(WaitForReady()) << Status().toStdString();
    EXPECT_EQ(ListedCount(), "已列出5个宝贝,已暂停");

    Button(CShopListDlg::ContinueButton).click();
    // The paused list already shows the ready text, so the row count has to tell when the
    // remaining pages are in.
    ASSERT_TRUE(QTest::qWaitFor([this] { return List().rowCount() == 12; }, RunWait));
    EXPECT_EQ(ListedCount(), "已列出12个宝贝");
}

// A dialog over the main window stays where it showed, in the same window, once its hidden web
// view has drawn its first page. Only a real X server shows it; the test command runs this one
// under a virtual one as well.
TEST_F(ShopListDlgTest, OnAnXServerStaysWhereItShowedWhileTheListFills)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 1000, 800);
    mainWindow.show();
    // Replaces the parentless dialog from SetUp. As a child of the local window it is deleted with
    // it at the end of the body, and TearDown then finds a null pointer.
    OpenShopListDlg(&mainWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shopDlg));
    QWindow* window = shopDlg->windowHandle();
    const QPoint place = window->framePosition();
    // A dialog already at the origin could not show a jump to the origin, so the test demands
    // another starting place.
    ASSERT_NE(place, QPoint(0, 0));

    Synchronise(QStringLiteral("http://shopsearch.taobao.com/shop/view_shop.htm"));
    ASSERT_TRUE(WaitForReady()) << Status().toStdString();

    EXPECT_EQ(shopDlg->windowHandle(), window);
    EXPECT_EQ(shopDlg->windowHandle()->framePosition(), place);
}

// Stands outside the fixture and therefore starts the application itself, so it can also run
// alone. The address has no scheme, as links in a list page may have none, and gets "http:" put in
// front.
TEST(BrowserDlgTest, ShowsTheEntrysAddressWithASchemeInAViewDialog)
{
    GuiTestApplication(Market().Proxy());
    CookieJar jar;
    TempFolder storage;
    WebProfile web(jar, QString::fromStdString(storage.Path().string()));
    CBrowserDlg view(web);
    view.SetAddress(QStringLiteral("//item.taobao.com/item.htm?id=3"));
    EXPECT_EQ(view.windowTitle(), "查看");
    EXPECT_EQ(view.Address(), "http://item.taobao.com/item.htm?id=3");
    // Created before the view is shown so that it is listening when the page load begins.
    QSignalSpy loaded(&view.Browser(), &BrowserControl::DocumentComplete);
    view.show();
    ASSERT_TRUE(loaded.wait(RunWait));
    EXPECT_EQ(view.Browser().LocationUrl(), "http://item.taobao.com/item.htm?id=3");
    EXPECT_TRUE(view.Control(CBrowserDlg::BrowserId)->isVisible());
}

} // namespace
