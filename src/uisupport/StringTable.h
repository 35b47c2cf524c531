#pragma once

#include <QString>

// The texts of the string table that the windows and dialogs show, by their number there.
namespace StringTable {

// The application's title: the caption of its message boxes and the name of its profile.
inline const QString ApplicationTitle = QStringLiteral("Kelvo助手6.6");
// 61216: the file types of "打开...".
inline const QString HtmlFileFilter = QStringLiteral(
    "HTML Files (*.htm;*.html)|*.htm;*.html|Text Files (*.txt)|*.txt|GIF Files (*.gif)|*.gif|"
    "JPEG Files (*.jpg;*.jpeg)|*.jpg;*.jpeg|AU Files (*.au)|*.au|AIFF Files (*.aif;*.aiff)|"
    "*.aif;*.aiff|XBM Files (*.xbm)|*.xbm|All Files (*.*)|*.*||");
// 61217
inline const QString NoActiveBrowser =
    QStringLiteral("No active active browser available !\nOpen a new browser");
// 61218: the label of the address band.
inline const QString AddressLabel = QStringLiteral("Address");
// 61220: the file types of the URL-list file dialogs.
inline const QString UrlListFilter =
    QStringLiteral("LHTM Files (*.lhtm)|*.lhtm|All Files (*.*)|*.*||");
// 61221
inline const QString NoListToSave = QStringLiteral("No list to save !");
// 61222
inline const QString ErrorOpeningFile = QStringLiteral("Error opening file.\nOperation aborted.");
// 61229 and 61230: the labels of the add-to-favorites dialog.
inline const QString FavoriteNameLabel = QStringLiteral("收藏名称:");
inline const QString FavoriteAddressLabel = QStringLiteral("收藏网址:");
// 61232
inline const QString AutosaveDone = QStringLiteral("Autosave done !");
// 61233: the file types of "变换logo".
inline const QString AviFileFilter = QStringLiteral("AVI File (*.avi)|*.avi|All files (*.*)|*.*|");
// 61712: the framework's word for a field that must hold a whole number.
inline const QString EnterInteger = QStringLiteral("请键入一个整数。");
// Asked before a URL list opens more windows than anyone opens by hand; %1 is the number of
// windows (one per line of the list).
inline const QString ConfirmManyWindows =
    QStringLiteral("此URL列表共有%1行,将打开%1个浏览窗口,确定要全部打开吗?");
// The framework's message for a document that cannot be read.
inline const QString FailedToOpenDocument = QStringLiteral("打开文档失败。");

} // namespace StringTable
