/*
 * Counts the pages of one synchronisation and remembers the latest page's addresses, so that a
 * repeated page or the page limit stops the list.
 */
#include "ListBounds.h"

#include "platform/CodePage.h"

bool ListBounds::FitsPiece(long begin, long end)
{
    return end - begin <= static_cast<long>(PieceBytes);
}

std::string ListBounds::PageLimitText()
{
    return CodePage::Utf8ToGbk("宝贝列表超过" + std::to_string(PageLimit) + "页,同步已停止");
}

void ListBounds::Restart()
{
    m_pagesRead = 0;
    m_pageBefore.clear();
}

ListBounds::Verdict ListBounds::PageRead(std::vector<std::string> addresses)
{
    // Without the count, an empty first page would match the cleared m_pageBefore and pass for a
    // repeat.
    const bool repeated = m_pagesRead > 0 && addresses == m_pageBefore;
    ++m_pagesRead;
    m_pageBefore = std::move(addresses);
    if (repeated)
        return Verdict::Repeated;
    return m_pagesRead >= PageLimit ? Verdict::PageLimitMet : Verdict::GoOn;
}
