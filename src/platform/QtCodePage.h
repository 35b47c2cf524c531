#pragma once

#include "platform/CodePage.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <string>
#include <string_view>

// The one border between GBK text and Qt's strings, for the flows, dialogs and windows. It needs
// QtCore, so the core never includes it; the conversions follow CodePage's rules.
namespace QtCodePage {

inline QString FromGbk(std::string_view gbk)
{
    return QString::fromStdU16String(CodePage::GbkToUtf16(gbk));
}

// Reads the string in place, as a page's body may be megabytes long.
inline std::string ToGbk(QStringView text)
{
    return CodePage::Utf16ToGbk(
        std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
}

} // namespace QtCodePage
