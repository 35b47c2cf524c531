#include "SpellingPair.h"

#include "MarkerSearch.h"

namespace {

// Searched forwards: a spelling that is absent, the usual case, costs one fast pass.
long LastPosition(std::string_view text, std::string_view marker)
{
    long last = -1;
    for (long found = MarkerSearch::Find(text, marker); found >= 0;
         found = MarkerSearch::Find(text, marker, found + 1))
        last = found;
    return last;
}

} // namespace

SpellingPair::SpellingPair(std::string_view text, std::string_view first, std::string_view second)
    : m_text(text), m_first(first), m_second(second), m_lastFirst(LastPosition(text, first)),
      m_lastSecond(LastPosition(text, second))
{
}

long SpellingPair::Find(long from) const
{
    if (m_lastFirst >= 0 && m_lastFirst >= from)
        return MarkerSearch::Find(m_text, m_first, from);
    if (m_lastSecond >= 0 && m_lastSecond >= from)
        return MarkerSearch::Find(m_text, m_second, from);
    return -1;
}
