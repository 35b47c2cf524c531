#pragma once

#include <QString>

// The texts of the string table that the favorites, the URL lists and the window list show.
namespace ShellStrings {

// 61217
inline const QString NoActiveBrowser =
    QStringLiteral("No active active browser available !\nOpen a new browser");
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
// 61712: the framework's word for a field that must hold a whole number.
inline const QString EnterInteger = QStringLiteral("请键入一个整数。");

} // namespace ShellStrings
