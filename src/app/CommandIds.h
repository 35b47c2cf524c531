#pragma once

// The command numbers of the menus, toolbars and keys. They name each command once, so a menu
// item, a toolbar button and a key that share a number run the same handler.
namespace CommandId {

enum : int
{
    CloseAll = 102,
    GoBack = 32777,
    GoForward = 32778,
    Stop = 32779,
    Refresh = 32780,
    Home = 32781,
    FontLargest = 32782, // the five font sizes, largest first
    FontSmallest = 32786,
    FontLarger = 32787, // one size up, one size down
    FontSmaller = 32788,
    RemindWindow = 32789,
    FullScreen = 32790,
    ChangeLogo = 32791,
    DefaultLogo = 32792,
    WindowList = 32793,
    FocusAddress = 32794,
    Autosave = 32797,
    FontButton = 32798,
    OpenUrlList = 32799,
    SaveUrlList = 32800,
    OpenHtmlFile = 32801,
    MarketHome = 32819,
    MyMarket = 32820,
    ItemsOnSale = 32821,
    ItemsSold = 32822,
    ItemsInStock = 32823,
    MarketButton = 32824,
    DownloadList = 32840, // the window "下载"
    FileNew = 57600,
    FindInPage = 57636,
    WindowArrange = 57649,
    WindowCascade = 57650,
    WindowTile = 57651,
    AppAbout = 57664,
    AppExit = 57665,
    NextPane = 57680,
    PreviousPane = 57681,
    NewBrowser = 61223,
    WindowButton = 61231,
    Print = 61234,
    FavoritesTree = 61235,
    Settings = 61238,
    DownloadItem = 61245,
    Help = 61246,
    ShopList = 61247,
    HistoryList = 61248,
    PackageView = 61249,
};

} // namespace CommandId
