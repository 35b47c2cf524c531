#include "PackageRowAppender.h"

#include "platform/ByteFile.h"

#include <string_view>

namespace {

// Rows end in a LF code unit (0A 00), as does the template's last line.
constexpr char RowEnd[] = {'\x0a', '\x00'};
constexpr std::int64_t ScanBlock = 1 << 16;

} // namespace

PackageRowAppender::PackageRowAppender(WideBuffer buffer) : m_buffer(std::move(buffer)) {}

PackageRowAppender::Outcome PackageRowAppender::AppendRowToPackage(const std::string& packagePath,
                                                                   const std::string& rowText)
{
    if (!m_buffer.Fill(rowText))
        return NoBuffer;
    switch (ByteFile::Append(packagePath, std::string_view(m_buffer.RowData(), m_buffer.RowBytes()),
                             false)) {
    case ByteFile::AppendResult::Appended:
        return Written;
    case ByteFile::AppendResult::Missing:
        return NoPackage;
    case ByteFile::AppendResult::Failed:
        break;
    }
    return NotWritable;
}

std::int64_t PackageRowAppender::WholeRowsEnd(const std::string& packagePath)
{
    const std::int64_t size = ByteFile::Size(packagePath);
    // Code units start at even offsets; a last odd byte is half of one.
    std::int64_t blockEnd = size < 0 ? 0 : size & ~std::int64_t{1};
    std::string block;
    while (blockEnd > 0) {
        const std::int64_t blockStart = blockEnd > ScanBlock ? blockEnd - ScanBlock : 0;
        if (!ByteFile::ReadRange(packagePath, blockStart, blockEnd - blockStart, block))
            return size;
        for (std::size_t at = block.size() & ~std::size_t{1}; at >= 2; at -= 2) {
            if (block[at - 2] == RowEnd[0] && block[at - 1] == RowEnd[1])
                return blockStart + static_cast<std::int64_t>(at);
        }
        blockEnd = blockStart;
    }
    // No line end at all: nothing tells where a row would begin, so nothing is taken away.
    return size;
}

int PackageRowAppender::RepairTornTail(const std::string& packagePath)
{
    const std::int64_t size = ByteFile::Size(packagePath);
    const std::int64_t whole = WholeRowsEnd(packagePath);
    return whole < size ? ByteFile::CutBack(packagePath, whole) : 0;
}
