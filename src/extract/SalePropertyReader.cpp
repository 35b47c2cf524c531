#include "SalePropertyReader.h"

#include "GbkMarkers.h"
#include "MarkerSearch.h"
#include "SaleValueTables.h"
#include "SpellingPair.h"

namespace {

namespace M = MarkerSearch;

long FirstGroupStart(const std::string& page)
{
    long start = M::Find(page, "tm-sale-prop");
    if (start < 0)
        start = M::Find(page, "tb-prop ");
    if (start < 0)
        start = M::Find(page, GbkMarkers::Freight);
    return start;
}

// A "-1:-1" value marks a placeholder block; the first group goes on in the next block.
long NextBlockStart(const std::string& page, long from)
{
    return M::FindEither(page, "tb-prop tb-clear", "tm-sale-prop", from);
}

class GroupReader
{
public:
    GroupReader(const std::string& page, std::string& propertyIds, std::string& propertyAliases,
                SaleValueTables& tables)
        : m_page(page), m_propertyIds(propertyIds), m_propertyAliases(propertyAliases),
          m_tables(tables), m_listEnd(page, "</DL>", "</dl>"),
          m_nameStart(page, "<SPAN>", "<span>"), m_nameEnd(page, "</SPAN>", "</span>")
    {
    }

    // Reads the values of one group from start; the first group may move past placeholder
    // blocks. Returns the end of the group, or -1 when reading must stop altogether.
    long Read(int group, long start)
    {
        const bool first = group == 0;
        // Later groups look for the closing quote one byte further on.
        const long quoteSkip = first ? 12 : 13;
        long s = start;
        long e = GroupEnd(s);
        while (s >= 0 && s < e) {
            s = M::Find(m_page, "data-value=", s + 1);
            if (s < 0 || s >= e)
                break;
            const long q = M::Find(m_page, "\"", s + quoteSkip);
            if (q < 0 || q >= e)
                break;
            const std::string valueId = M::Cut(m_page, s + 12, q);
            if (first && M::Contains(valueId, "-1:-1")) {
                s = NextBlockStart(m_page, e);
                if (s < 0)
                    return -1;
                e = GroupEnd(s);
                continue;
            }
            const long nameAt = ReadValue(group, valueId, q, e);
            if (nameAt < 0)
                break;
            s = nameAt;
        }
        return e;
    }

    int Found() const { return m_found; }

private:
    // A group runs from its start marker to the closing definition-list tag after it.
    long GroupEnd(long start) { return m_listEnd.Find(start + 1); }

    // Takes the display name after the value id and records the value. Returns the position of
    // the name's opening tag, -1 when the name is missing from the group.
    long ReadValue(int group, const std::string& valueId, long quote, long end)
    {
        const long open = m_nameStart.Find(quote + 1);
        if (open < 0 || open >= end)
            return -1;
        const long close = m_nameEnd.Find(open + 1);
        if (close < 0 || close >= end)
            return -1;
        if (M::Find(valueId, ":") > 0) {
            m_propertyIds += valueId + ";";
            m_propertyAliases += valueId + ":" + M::Cut(m_page, open + 6, close) + ";";
            m_tables.Add(group, valueId);
            ++m_found;
        }
        return open;
    }

    const std::string& m_page;
    std::string& m_propertyIds;
    std::string& m_propertyAliases;
    SaleValueTables& m_tables;
    SpellingPair m_listEnd;
    SpellingPair m_nameStart;
    SpellingPair m_nameEnd;
    int m_found = 0;
};

} // namespace

int SalePropertyReader::ExtractSaleProperties(const std::string& pageText, std::string& propertyIds,
                                              std::string& propertyAliases, SaleValueTables& tables)
{
    GroupReader reader(pageText, propertyIds, propertyAliases, tables);
    long start = FirstGroupStart(pageText);
    for (int group = 0; group < SaleValueTables::GroupCount && start >= 0; ++group) {
        const long end = reader.Read(group, start);
        // A group without its closing tag leaves nothing to search the next group from.
        if (end < 0)
            break;
        start = M::FindEither(pageText, "tm-sale-prop", "tb-prop ", end);
    }
    return reader.Found();
}
