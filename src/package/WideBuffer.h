#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string_view>

// The conversion buffer of a writer: holds one row as UTF-16LE. It is kept from row to row and
// replaced only by a larger one, so a run does not allocate a buffer per row.
class WideBuffer
{
public:
    // limit: the largest buffer, in bytes, that may be had (the product sets none).
    explicit WideBuffer(std::size_t limit = std::numeric_limits<std::size_t>::max());

    // Converts the GBK row into the buffer. Returns 1, or 0 when no large enough buffer can be had.
    int Fill(std::string_view gbkRow);

    const char* RowData() const { return m_data.get(); }
    // The bytes of the row's code units, without terminator.
    std::size_t RowBytes() const { return m_rowBytes; }
    std::size_t Capacity() const { return m_capacity; }

private:
    int Reserve(std::size_t size);

    std::size_t m_limit;
    std::unique_ptr<char[]> m_data;
    std::size_t m_capacity{0};
    std::size_t m_rowBytes{0};
};
