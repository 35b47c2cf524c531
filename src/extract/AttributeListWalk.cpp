#include "AttributeListWalk.h"

#include "GbkMarkers.h"
#include "MarkerCursor.h"
#include "MarkerSearch.h"

#include <vector>

namespace {

namespace M = MarkerSearch;

// List items: "<li title=" first, then "<LI title=", then "<li>", each from the same start.
class ListItems
{
public:
    explicit ListItems(const std::string& block)
        : m_lower(block, "<li title="), m_upper(block, "<LI title="), m_plain(block, "<li>")
    {
    }

    long Find(long from)
    {
        const long lower = m_lower.Find(from);
        if (lower >= 0)
            return lower;
        const long upper = m_upper.Find(from);
        return upper >= 0 ? upper : m_plain.Find(from);
    }

private:
    MarkerCursor m_lower;
    MarkerCursor m_upper;
    MarkerCursor m_plain;
};

// A value listing several choices (colours and the like) is split at its spaces; a value without
// a space after its first byte stays whole.
std::vector<std::string> ValuePieces(const std::string& value)
{
    if (M::Find(value, " ") <= 0)
        return {value};
    std::vector<std::string> pieces;
    long start = 0;
    for (long space = M::Find(value, " "); start <= static_cast<long>(value.size());
         space = M::Find(value, " ", start)) {
        const long end = space < 0 ? static_cast<long>(value.size()) : space;
        std::string piece = M::Cut(value, start, end);
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        start = end + 1;
    }
    return pieces;
}

// What one tag end stands for: the name before the first colon after it, and the value pieces
// from that colon to the next "</li". The title between the item's first two quotes never holds
// the name followed by a quote, so a list item's value is always split as a list.
class ItemReader
{
public:
    explicit ItemReader(const std::string& block)
        : m_block(block), m_tagEnd(block, "\">"), m_wideColon(block, GbkMarkers::WideColon),
          m_colon(block, ":"), m_itemEnd(block, "</li")
    {
    }

    bool Read(long item, const AttributeListWalk::PairSink& sink)
    {
        const long tagEnd = m_tagEnd.Find(item + 5);
        if (tagEnd < 0)
            return true;
        if (tagEnd != m_lastTagEnd) {
            m_lastTagEnd = tagEnd;
            CutPairs(tagEnd);
        }
        for (const std::string& piece : m_pieces) {
            if (!sink(m_name, piece))
                return false;
        }
        return true;
    }

private:
    void CutPairs(long tagEnd)
    {
        const long wide = m_wideColon.Find(tagEnd);
        const long narrow = m_colon.Find(tagEnd);
        const long colon = wide < 0 || (narrow >= 0 && narrow < wide) ? narrow : wide;
        m_name = M::Cut(m_block, tagEnd + 2, colon);
        m_pieces.clear();
        if (m_name.empty())
            return;
        std::string value = M::Cut(m_block, colon, m_itemEnd.Find(colon));
        M::RemoveAll(value, GbkMarkers::WideColon);
        M::RemoveAll(value, ":");
        M::RemoveAll(value, ": ");
        M::RemoveAll(value, "&nbsp;");
        m_pieces = ValuePieces(value);
    }

    const std::string& m_block;
    MarkerCursor m_tagEnd;
    MarkerCursor m_wideColon;
    MarkerCursor m_colon;
    MarkerCursor m_itemEnd;
    long m_lastTagEnd{-1};
    std::string m_name;
    std::vector<std::string> m_pieces;
};

} // namespace

int AttributeListWalk::Walk(const std::string& block, const PairSink& sink)
{
    ListItems items(block);
    long item = items.Find(1);
    if (item < 0)
        return 0;
    ItemReader reader(block);
    for (; item >= 0; item = items.Find(item + 1)) {
        if (!reader.Read(item, sink))
            break;
    }
    return 1;
}
