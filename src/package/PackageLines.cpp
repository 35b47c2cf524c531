#include "PackageLines.h"

#include "extract/RowLimits.h"
#include "platform/ByteFile.h"

namespace {

constexpr std::int64_t ReadBlock = 1 << 20;
constexpr char16_t Lf = u'\n';
constexpr char16_t Cr = u'\r';

// Takes code units one at a time and hands every line on when its LF arrives.
class LineCollector
{
public:
    explicit LineCollector(const std::function<void(const PackageLine&)>& take) : m_take(take) {}

    void Add(char16_t unit, std::int64_t offset)
    {
        if (unit == Lf) {
            Finish(offset + 2, true);
            return;
        }
        if (!m_line.Overlong &&
            m_line.Text.size() * 2 >= static_cast<std::size_t>(PackageLines::MaxLineBytes())) {
            m_line.Overlong = true;
            m_line.Text.clear();
            m_line.Text.shrink_to_fit();
        }
        if (!m_line.Overlong)
            m_line.Text.push_back(unit);
        m_lastUnit = unit;
    }

    // What follows the last LF, when anything does.
    void End(std::int64_t fileEnd)
    {
        if (fileEnd > m_line.Begin)
            Finish(fileEnd, false);
    }

private:
    void Finish(std::int64_t end, bool endsInLf)
    {
        m_line.End = end;
        m_line.EndsInLf = endsInLf;
        m_line.Header = endsInLf && m_lastUnit == Cr;
        if (m_line.Header && !m_line.Text.empty())
            m_line.Text.pop_back();
        m_take(m_line);
        m_line = PackageLine();
        m_line.Begin = end;
        m_lastUnit = 0;
    }

    const std::function<void(const PackageLine&)>& m_take;
    PackageLine m_line;
    char16_t m_lastUnit{0};
};

} // namespace

std::int64_t PackageLines::MaxLineBytes()
{
    // Each GBK byte of a row is at most one UTF-16 code unit of two bytes.
    return 2 * static_cast<std::int64_t>(RowLimits::MaxRowBytes);
}

bool PackageLines::ForEach(const std::string& path,
                           const std::function<void(const PackageLine&)>& take)
{
    const std::int64_t size = ByteFile::Size(path);
    if (size < 0)
        return false;
    LineCollector lines(take);
    std::string block;
    // Code units start at even offsets; a last odd byte is half of one and belongs to no line.
    const std::int64_t unitsEnd = size & ~std::int64_t{1};
    for (std::int64_t start = 0; start < unitsEnd; start += ReadBlock) {
        const std::int64_t length = std::min(ReadBlock, unitsEnd - start);
        if (!ByteFile::ReadRange(path, start, static_cast<std::size_t>(length), block) ||
            static_cast<std::int64_t>(block.size()) != length)
            return false;
        for (std::size_t at = 0; at + 1 < block.size(); at += 2) {
            const auto unit = static_cast<char16_t>(static_cast<unsigned char>(block[at]) |
                                                    static_cast<unsigned char>(block[at + 1]) << 8);
            lines.Add(unit, start + static_cast<std::int64_t>(at));
        }
    }
    lines.End(size);
    return true;
}

int PackageLines::CountRows(const std::string& path)
{
    int rows = 0;
    ForEach(path, [&rows](const PackageLine& line) {
        if (!line.Header && line.EndsInLf)
            ++rows;
    });
    return rows;
}
