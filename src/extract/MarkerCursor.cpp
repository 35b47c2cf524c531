/*
 * Reuses the last search's answer while it still holds, and searches the text again otherwise.
 */
#include "MarkerCursor.h"

#include "MarkerSearch.h"

#include <algorithm>

MarkerCursor::MarkerCursor(std::string_view text, std::string_view marker)
    : m_text(text), m_marker(marker)
{
}

long MarkerCursor::Find(long from)
{
    from = std::max(from, 0L);
    // After a search from 10 found 50, starts 10 to 50 reuse it; 51 searches again.
    const bool answered = m_from >= 0 && from >= m_from && (m_found < 0 || m_found >= from);
    if (!answered) {
        m_from = from;
        m_found = MarkerSearch::Find(m_text, m_marker, from);
    }
    return m_found;
}
