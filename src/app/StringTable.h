#pragma once

#include <QString>

// The texts of the string table that more than one window shows.
namespace StringTable {

// 61216: the file types of "打开...".
inline const QString HtmlFileFilter = QStringLiteral(
    "HTML Files (*.htm;*.html)|*.htm;*.html|Text Files (*.txt)|*.txt|GIF Files (*.gif)|*.gif|"
    "JPEG Files (*.jpg;*.jpeg)|*.jpg;*.jpeg|AU Files (*.au)|*.au|AIFF Files (*.aif;*.aiff)|"
    "*.aif;*.aiff|XBM Files (*.xbm)|*.xbm|All Files (*.*)|*.*||");
// 61218: the label of the address band.
inline const QString AddressLabel = QStringLiteral("Address");
// 61222
inline const QString ErrorOpeningFile = QStringLiteral("Error opening file.\nOperation aborted.");
// 61233: the file types of "变换logo".
inline const QString AviFileFilter = QStringLiteral("AVI File (*.avi)|*.avi|All files (*.*)|*.*|");
// The framework's message for a document that cannot be read.
inline const QString FailedToOpenDocument = QStringLiteral("打开文档失败。");

} // namespace StringTable
