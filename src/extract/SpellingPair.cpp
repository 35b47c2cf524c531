/*
 * A later match of the first spelling wins over a nearer one of the second.
 */
#include "SpellingPair.h"

SpellingPair::SpellingPair(std::string_view text, std::string_view first, std::string_view second)
    : m_first(text, first), m_second(text, second)
{
}

long SpellingPair::Find(long from)
{
    const long first = m_first.Find(from);
    return first >= 0 ? first : m_second.Find(from);
}
