/*
 * Turns two static tables, one of texts and icons and one of keys, into a QAction per command
 * number, for menus and toolbars to share. The constructor makes the actions first and gives out
 * keys afterwards, looking each action up by its number. Later, FollowActiveView switches one
 * fixed set of them on or off, depending on whether there is a browser window to act on. The
 * window owns the actions; the map only holds pointers to them.
 */
#include "app/FrameCommands.h"

#include "app/CommandIds.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QWidget>

namespace {

using namespace CommandId;

// The texts are UTF-8 literals, so they go through QString::fromUtf8 on their way into the action.
struct CommandText
{
    int Id;
    const char* Text;     // in menus
    const char* IconText; // under a toolbar button; null: the menu text
    const char* Icon;     // file in the icon folder; null: none
    const char* Tip;      // the fly-by text in the status pane
};

// A number gets an action only by having a row here. Command returns null for the rest,
// WindowArrange for one, and neither the constructor nor FollowActiveView checks for null, so each
// id in Keys and ViewCommands, and also Home, RemindWindow and NewBrowser, needs its row.
const CommandText Commands[] = {
    {GoBack, "后退", nullptr, "back", "后退到上一页"},
    {GoForward, "前进", nullptr, "forward", "前进到下一页"},
    {Stop, "停止", nullptr, "stop", "停止打开当前网页"},
    {Refresh, "刷新", nullptr, "refresh", "从网站重新读取当前网页"},
    {Home, "Kelvo", nullptr, "home", "在新窗口中打开 Kelvo助手 帮助页"},
    {CloseAll, "关闭", nullptr, "close", "关闭所有浏览窗口"},
    {FontButton, "字体", nullptr, "font", "点右侧箭头选择网页文字大小"},
    {Print, "打印", nullptr, "print", "打印当前网页"},
    {Help, "&帮助...", "帮助", "help", "在新窗口中打开 Kelvo助手 帮助页"},
    {DownloadItem, "下载宝贝", nullptr, "download-item", "下载当前窗口中的淘宝宝贝"},
    {MarketButton, "网站入口", nullptr, "market", "点右侧箭头打开常用的淘宝页面"},
    {Settings, "设置", nullptr, "settings", "发布设置"},
    {ShopList, "下载店铺", nullptr, "shop", "同步任何店铺的宝贝列表并批量下载"},
    {HistoryList, "历史宝贝", nullptr, "history", "列出您的历史宝贝并批量下载"},
    {PackageView, "查看数据包", nullptr, "package",
     "查看数据包中的每个宝贝和它的问题,删除不要的宝贝"},
    {FontLargest, "最大", nullptr, nullptr, "最大的文字"},
    {FontLargest + 1, "大", nullptr, nullptr, "较大的文字"},
    {FontLargest + 2, "中", nullptr, nullptr, "中等的文字"},
    {FontLargest + 3, "小", nullptr, nullptr, "较小的文字"},
    {FontSmallest, "最小", nullptr, nullptr, "最小的文字"},
    {FontLarger, "放大", nullptr, nullptr, "网页文字大一号"},
    {FontSmaller, "缩小", nullptr, nullptr, "网页文字小一号"},
    {FindInPage, "查找", nullptr, nullptr, "在当前网页中查找文字"},
    {FullScreen, "全屏", nullptr, nullptr, "主窗口占满屏幕,再按 F11 还原"},
    {FocusAddress, "地址栏", nullptr, nullptr, nullptr},
    {MarketHome, "淘宝首页", nullptr, nullptr, "在新窗口中打开淘宝首页"},
    {MyMarket, "我的淘宝", nullptr, nullptr, "在新窗口中打开我的淘宝"},
    {ItemsOnSale, "出售中宝贝", nullptr, nullptr, "在新窗口中打开出售中的宝贝"},
    {ItemsSold, "已卖出宝贝", nullptr, nullptr, "在新窗口中打开已卖出的宝贝"},
    {ItemsInStock, "仓库中宝贝", nullptr, nullptr, "在新窗口中打开仓库中的宝贝"},
    {NewBrowser, "新建浏览\tCtrl+N", nullptr, nullptr, "在新窗口中打开当前网址"},
    {FileNew, "新建", nullptr, nullptr, "新建一个空白浏览窗口"},
    {OpenHtmlFile, "打开...", nullptr, nullptr, "在新窗口中打开本机上的网页文件"},
    {ChangeLogo, "变换logo", nullptr, nullptr, "换一个动画标志（AVI 或 GIF）"},
    {DefaultLogo, "默认logo", nullptr, nullptr, "恢复原来的动画标志"},
    {DownloadList, "下载列表", nullptr, nullptr, "显示本次下载的文件"},
    {RemindWindow, "提醒设置", nullptr, nullptr, "下次启动时恢复主窗口的位置和大小"},
    {WindowCascade, "层叠", nullptr, nullptr, "层叠排列浏览窗口"},
    {WindowTile, "平铺", nullptr, nullptr, "平铺排列浏览窗口"},
    {OpenUrlList, "打开 U&RL 列表..", nullptr, nullptr, "打开网址列表，每个网址一个浏览窗口"},
    {SaveUrlList, "保存 &URL 列表", nullptr, nullptr, "把所有浏览窗口的网址保存为网址列表"},
    {Autosave, "自动保存", nullptr, nullptr, "定时把网址列表保存到一个文件"},
    {WindowList, "窗口列表", nullptr, nullptr, "列出所有浏览窗口"},
    {WindowButton, "窗口", nullptr, "windows", "列出所有浏览窗口"},
    {FavoritesTree, "收藏", nullptr, "favorites", "在单独的窗口中显示收藏夹"},
    {AppAbout, "关于...", nullptr, nullptr, "程序信息"},
    {AppExit, "退出", nullptr, nullptr, "退出 Kelvo助手"},
    {NextPane, "下一窗格", nullptr, nullptr, nullptr},
    {PreviousPane, "上一窗格", nullptr, nullptr, nullptr},
};

// One key of one command; rows with the same Id add up in table order.
struct CommandKey
{
    int Id;
    QKeySequence Keys;
};

// A command may have more than one key: the first is the one menus show.
const CommandKey Keys[] = {
    {FileNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
    {Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
    {FindInPage, QKeySequence(Qt::CTRL | Qt::Key_F)},
    {FontLarger, QKeySequence(Qt::CTRL | Qt::Key_Plus)},
    {FontLarger, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
    {FontSmaller, QKeySequence(Qt::CTRL | Qt::Key_Minus)},
    {FontLargest + 2, QKeySequence(Qt::CTRL | Qt::Key_0)}, // back to "中"
    {FullScreen, QKeySequence(Qt::Key_F11)},
    {FocusAddress, QKeySequence(Qt::ALT | Qt::Key_D)},
    {WindowList, QKeySequence(Qt::CTRL | Qt::Key_L)},
    {OpenUrlList, QKeySequence(Qt::CTRL | Qt::Key_O)},
    {SaveUrlList, QKeySequence(Qt::CTRL | Qt::Key_S)},
    {Stop, QKeySequence(Qt::Key_Escape)},
    {Refresh, QKeySequence(Qt::Key_F5)},
    {NextPane, QKeySequence(Qt::Key_F6)},
    {PreviousPane, QKeySequence(Qt::SHIFT | Qt::Key_F6)},
    {GoBack, QKeySequence(Qt::ALT | Qt::Key_Left)},
    {GoForward, QKeySequence(Qt::ALT | Qt::Key_Right)},
};

// Commands that act on the active browser window; they are unavailable while none is open.
const int ViewCommands[] = {
    GoBack,          GoForward,    Stop,        Refresh,         Print,
    CloseAll,        DownloadItem, FontLargest, FontLargest + 1, FontLargest + 2,
    FontLargest + 3, FontSmallest, FontLarger,  FontSmaller,     FindInPage};

} // namespace

FrameCommands::FrameCommands(QWidget& window)
{
    for (const CommandText& command : Commands) {
        auto* action = new QAction(QString::fromUtf8(command.Text), &window);
        // The table holds the bare name: "back" loads :/kelvo/icons/back.svg from the program's
        // resources.
        if (command.Icon)
            action->setIcon(
                QIcon(QStringLiteral(":/kelvo/icons/%1.svg").arg(QString::fromUtf8(command.Icon))));
        // Left unset, the toolbar text follows the menu text, which is what a null in the table
        // means.
        if (command.IconText)
            action->setIconText(QString::fromUtf8(command.IconText));
        if (command.Tip)
            action->setStatusTip(QString::fromUtf8(command.Tip));
        window.addAction(action);
        // Ids must be unique in the table: a second row would replace the first action in the map
        // while the first stayed on the window.
        m_commands[command.Id] = action;
    }
    // setShortcuts replaces the whole list, so the keys of a command are gathered first.
    // FontLarger ends up with Ctrl++ and Ctrl+= together; set row by row, only the second would
    // remain.
    std::map<int, QList<QKeySequence>> keys;
    for (const CommandKey& key : Keys)
        keys[key.Id].append(key.Keys);
    for (const auto& [id, sequences] : keys)
        Command(id)->setShortcuts(sequences);
    Command(Home)->setToolTip(QStringLiteral("Kelvo网"));
    Command(RemindWindow)->setCheckable(true);
}

// Uses find rather than operator[], which would insert a null entry for an unknown number and
// cannot be called in a const method.
QAction* FrameCommands::Command(int id) const
{
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}

// Disabling an action also turns off its shortcuts, so Esc, F5 and Ctrl+F do nothing through these
// actions while haveView is false.
void FrameCommands::FollowActiveView(bool haveView)
{
    for (int id : ViewCommands)
        Command(id)->setEnabled(haveView);
    // The part after the tab is drawn in the menu's shortcut column and binds no key by itself.
    Command(NewBrowser)
        ->setText(haveView ? QStringLiteral("新建浏览\tCtrl+N")
                           : QStringLiteral("&创建文件\tCtrl+N"));
}
