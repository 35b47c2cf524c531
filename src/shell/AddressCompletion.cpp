/*
 * Remembers each edit before searching, so a repeated text is not completed again; clearing the
 * box resets that memory.
 */
#include "AddressCompletion.h"

int AddressCompletion::Complete(const std::string& text, const std::vector<std::string>& items)
{
    if (text.empty() || text == m_lastText) {
        m_lastText = text;
        return -1;
    }
    m_lastText = text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].compare(0, text.size(), text) == 0)
            return static_cast<int>(i);
    }
    return -1;
}
