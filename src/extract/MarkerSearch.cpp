#include "MarkerSearch.h"

#include "RareByteScan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

long Clamp(long position, long low, long high)
{
    return std::min(std::max(position, low), high);
}

bool StartsAt(std::string_view text, std::size_t position, const std::string& marker)
{
    return text.size() - position >= marker.size() &&
           text.compare(position, marker.size(), marker) == 0;
}

// The markers not found yet whose first KeyBytes bytes a position is checked against, chained by
// a 16-bit key of those bytes. A page is read byte by byte, so most positions are turned away by
// one bit; a key of four bytes lets through few positions that are not a marker's start.
template <std::size_t KeyBytes> class MarkerStarts
{
public:
    // Takes the markers of at least KeyBytes bytes and shorter than shorterThan bytes.
    MarkerStarts(const std::vector<std::string>& markers, std::size_t shorterThan)
        : m_markers(markers), m_next(markers.size(), -1)
    {
        m_head.fill(-1);
        for (std::size_t i = markers.size(); i-- > 0;) {
            if (markers[i].size() < KeyBytes || markers[i].size() >= shorterThan)
                continue;
            const std::uint16_t key = KeyAt(markers[i].data());
            m_keys[key / 64] |= std::uint64_t{1} << (key % 64);
            int& head = m_head[key >> (16 - BucketBits)];
            m_next[i] = head;
            head = static_cast<int>(i);
            ++m_waiting;
            m_startWithHighBytes = m_startWithHighBytes && IsHigh(markers[i][0]);
        }
    }

    std::size_t Waiting() const { return m_waiting; }

    // Whether every marker starts with a byte of 0x80 or more, as the names of a template start
    // with a Chinese character: a position holding a lower byte is no start then.
    bool StartWithHighBytes() const { return m_startWithHighBytes; }

    static bool IsHigh(char byte) { return (static_cast<unsigned char>(byte) & 0x80) != 0; }

    // Whether a marker may start at bytes, which hold KeyBytes bytes at least.
    bool MayStartAt(const char* bytes) const
    {
        const std::uint16_t key = KeyAt(bytes);
        return (m_keys[key / 64] >> (key % 64) & 1) != 0;
    }

    // Records, and takes out of their chain, the markers that start at position.
    void RecordAt(std::string_view text, std::size_t position, std::vector<long>& found)
    {
        for (int* link = &m_head[KeyAt(text.data() + position) >> (16 - BucketBits)]; *link >= 0;) {
            const int marker = *link;
            if (StartsAt(text, position, m_markers[marker])) {
                found[marker] = static_cast<long>(position);
                *link = m_next[marker];
                --m_waiting;
            } else {
                link = &m_next[marker];
            }
        }
    }

private:
    static constexpr std::size_t BucketBits = 12;

    static std::uint16_t KeyAt(const char* bytes)
    {
        if constexpr (KeyBytes == 2) {
            return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                              static_cast<unsigned char>(bytes[1]));
        } else {
            std::uint32_t word;
            std::memcpy(&word, bytes, sizeof word);
            return static_cast<std::uint16_t>((word * 0x9E3779B1u) >> 16);
        }
    }

    const std::vector<std::string>& m_markers;
    std::array<std::uint64_t, (1 << 16) / 64> m_keys{};
    std::array<int, 1 << BucketBits> m_head;
    std::vector<int> m_next;
    std::size_t m_waiting = 0;
    bool m_startWithHighBytes = true;
};

// Whether the eight bytes at bytes are all below 0x80, as the mark-up of a page is.
bool EightLowBytes(const char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

// Checks every position from first up to, not including, end against starts. Where every marker
// starts with a high byte, a run of mark-up is passed over eight bytes at a time.
template <std::size_t KeyBytes>
void RecordStarts(std::string_view text, std::size_t first, std::size_t end,
                  MarkerStarts<KeyBytes>& starts, std::vector<long>& found)
{
    const char* const bytes = text.data();
    const bool highStarts = starts.StartWithHighBytes();
    for (std::size_t position = first; position < end && starts.Waiting() > 0;) {
        if (highStarts && end - position >= 8 && EightLowBytes(bytes + position)) {
            position += 8;
            continue;
        }
        if ((!highStarts || MarkerStarts<KeyBytes>::IsHigh(bytes[position])) &&
            starts.MayStartAt(bytes + position))
            starts.RecordAt(text, position, found);
        ++position;
    }
}

} // namespace

long MarkerSearch::Find(std::string_view text, std::string_view marker, long from)
{
    from = std::max(from, 0L);
    if (from > Length(text))
        return -1;
    if (marker.empty())
        return from;
    if (marker.size() > text.size() - static_cast<std::size_t>(from))
        return -1;
    if (marker.size() == 1) {
        const void* const found = std::memchr(text.data() + from, marker[0], text.size() - from);
        return found == nullptr ? -1
                                : static_cast<long>(static_cast<const char*>(found) - text.data());
    }
    return RareByteScan(marker).FirstFrom(text, static_cast<std::size_t>(from));
}

long MarkerSearch::FindByFirstByte(std::string_view text, std::string_view marker, long from)
{
    from = std::max(from, 0L);
    if (from > Length(text))
        return -1;
    const auto found = text.find(marker, static_cast<std::size_t>(from));
    return found == std::string_view::npos ? -1 : static_cast<long>(found);
}

long MarkerSearch::FindEither(std::string_view text, std::string_view first,
                              std::string_view second, long from)
{
    const long found = Find(text, first, from);
    return found >= 0 ? found : Find(text, second, from);
}

long MarkerSearch::FindLastBefore(std::string_view text, std::string_view marker, long end)
{
    end = Clamp(end, 0, Length(text));
    if (Length(marker) > end)
        return -1;
    const auto found = text.substr(0, static_cast<std::size_t>(end)).rfind(marker);
    return found == std::string_view::npos ? -1 : static_cast<long>(found);
}

std::vector<long> MarkerSearch::FindEach(std::string_view text,
                                         const std::vector<std::string>& markers)
{
    std::vector<long> found(markers.size(), -1);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (markers[i].size() < 2)
            found[i] = Find(text, markers[i]);
    }
    // Markers of two or three bytes are looked for by their first two, longer ones by their first
    // four: a page reads as many passes as there are kinds, and few positions pass either check.
    MarkerStarts<2> shortMarkers(markers, 4);
    MarkerStarts<4> longMarkers(markers, std::string_view::npos);
    if (text.size() >= 2)
        RecordStarts(text, 0, text.size() - 1, shortMarkers, found);
    if (text.size() >= 4)
        RecordStarts(text, 0, text.size() - 3, longMarkers, found);
    return found;
}

bool MarkerSearch::Contains(std::string_view text, std::string_view marker)
{
    return Find(text, marker) >= 0;
}

std::string MarkerSearch::Cut(std::string_view text, long begin, long end)
{
    begin = Clamp(begin, 0, Length(text));
    end = Clamp(end, begin, Length(text));
    return std::string(
        text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

std::string MarkerSearch::CutToEnd(std::string_view text, long begin)
{
    return Cut(text, begin, Length(text));
}

void MarkerSearch::ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    if (what.empty() || text.find(what) == std::string::npos)
        return;
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (auto found = text.find(what); found != std::string::npos; found = text.find(what, from)) {
        result.append(text, from, found - from).append(with);
        from = found + what.size();
    }
    result.append(text, from, std::string::npos);
    text.swap(result);
}

void MarkerSearch::RemoveAll(std::string& text, std::string_view what)
{
    ReplaceAll(text, what, {});
}
