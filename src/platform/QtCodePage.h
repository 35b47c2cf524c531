#pragma once

#include "platform/CodePage.h"

#include <QString>

#include <string>
#include <string_view>

// The one border between GBK text and Qt's strings, for the flows, dialogs and windows. It needs
// QtCore, so the core never includes it; the conversions follow CodePage's rules.
namespace QtCodePage {

inline QString FromGbk(std::string_view gbk)
{
    return QString::fromStdU16String(CodePage::GbkToUtf16(gbk));
}

inline std::string ToGbk(const QString& text)
{
    return CodePage::Utf16ToGbk(text.toStdU16String());
}

} // namespace QtCodePage
