/*
 * Converts each row to UTF-16LE and copies it into a buffer that Reserve replaces only when it is
 * too small.
 */
#include "WideBuffer.h"

#include "platform/CodePage.h"

#include <cstring>
#include <new>
#include <string>

namespace {

// Room for a terminating code unit and a spare one beyond the row's own code units.
constexpr std::size_t SpareBytes = 4;

} // namespace

WideBuffer::WideBuffer(std::size_t limit) : m_limit(limit) {}

int WideBuffer::Fill(std::string_view gbkRow)
{
    try {
        const std::string units = CodePage::GbkToUtf16LeBytes(gbkRow);
        if (!Reserve(units.size() + SpareBytes))
            return 0;
        // Clears the rest of a longer earlier row and leaves zeros after this one.
        std::memset(m_data.get(), 0, m_capacity);
        std::memcpy(m_data.get(), units.data(), units.size());
        m_rowBytes = units.size();
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int WideBuffer::Reserve(std::size_t size)
{
    if (size <= m_capacity)
        return 1;
    // The old buffer goes first, so two are never held at once; a failure below leaves the object
    // empty.
    m_data.reset();
    m_capacity = 0;
    m_rowBytes = 0;
    if (size > m_limit)
        return 0;
    m_data.reset(new (std::nothrow) char[size]);
    if (!m_data)
        return 0;
    m_capacity = size;
    return 1;
}
