#include "MarkerSearch.h"

#include <algorithm>
#include <cstdint>

namespace {

long Length(std::string_view text)
{
    return static_cast<long>(text.size());
}

long Clamp(long position, long low, long high)
{
    return std::min(std::max(position, low), high);
}

std::uint16_t PairAt(std::string_view text, std::size_t position)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(text[position]) << 8 |
                                      static_cast<unsigned char>(text[position + 1]));
}

bool StartsAt(std::string_view text, std::size_t position, const std::string& marker)
{
    if (text.size() - position < marker.size())
        return false;
    // Most candidates differ in their third byte; look at it before comparing the rest.
    if (marker.size() > 2 && text[position + 2] != marker[2])
        return false;
    return text.compare(position, marker.size(), marker) == 0;
}

// The markers of two bytes or more not found yet, chained by their first two bytes.
class MarkerPairs
{
public:
    explicit MarkerPairs(const std::vector<std::string>& markers)
        : m_markers(markers), m_next(markers.size(), -1)
    {
        for (std::size_t i = markers.size(); i-- > 0;) {
            if (markers[i].size() < 2)
                continue;
            int& head = m_head[PairAt(markers[i], 0)];
            m_next[i] = head;
            head = static_cast<int>(i);
            ++m_waiting;
        }
    }

    std::size_t Waiting() const { return m_waiting; }

    // Records, and takes out of their chain, the markers that start at position.
    void RecordAt(std::string_view text, std::size_t position, std::vector<long>& found)
    {
        for (int* link = &m_head[PairAt(text, position)]; *link >= 0;) {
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
    const std::vector<std::string>& m_markers;
    std::vector<int> m_head = std::vector<int>(1 << 16, -1);
    std::vector<int> m_next;
    std::size_t m_waiting = 0;
};

} // namespace

long MarkerSearch::Find(std::string_view text, std::string_view marker, long from)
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
    MarkerPairs pairs(markers);
    for (std::size_t position = 0; pairs.Waiting() > 0 && position + 1 < text.size(); ++position)
        pairs.RecordAt(text, position, found);
    return found;
}

bool MarkerSearch::Contains(std::string_view text, std::string_view marker)
{
    return text.find(marker) != std::string_view::npos;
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
