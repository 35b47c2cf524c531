#include "TemplateScanner.h"

#include "AttributeMapper.h"
#include "GbkMarkers.h"
#include "MarkerSearch.h"
#include "TemplateCaches.h"
#include "TemplateFiles.h"

#include <string_view>
#include <vector>

namespace {

namespace M = MarkerSearch;

// Listed values on the page lie less than this many bytes after their attribute name.
constexpr long ValueWindow = 200;

// One template entry: the text between its quotes, and its attribute name (up to the first
// comma).
struct TemplateEntry
{
    std::string_view Text;
    std::string Name;

    TemplateEntry(std::string_view text, long start, long end)
        : Text(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))),
          Name(M::Cut(Text, 0, M::Find(Text, ",")))
    {
    }

    bool IsTyped() const { return M::Contains(Text, "##"); }

    // The value names of the entry's listed items ("*#" value ",").
    template <typename Visit> void ForEachListedValue(Visit visit) const
    {
        for (long item = M::Find(Text, "*#"); item >= 0; item = M::Find(Text, "*#", item + 2)) {
            const long end = M::Find(Text, ",", item + 2);
            if (end < 0)
                return;
            visit(M::Cut(Text, item + 2, end));
        }
    }
};

// The value written after a name in a plain-text block: after the next space, up to the nearer
// of the following space and carriage return. Returns 0 when one of them is missing.
int ValueAfterName(const std::string& block, long nameAt, std::string_view name, std::string& value)
{
    const long space = M::Find(block, " ", nameAt + static_cast<long>(name.size()));
    if (space < 0)
        return 0;
    return AttributeMapper::PlainValue(block, space + 1, space + 1, value);
}

// Whether text holds value within the window that starts at from.
bool OccursWithin(std::string_view text, std::string_view value, long from, long window)
{
    // A match must start less than window bytes after from, so it ends before this.
    const std::size_t span = static_cast<std::size_t>(window - 1) + value.size();
    return M::Contains(text.substr(static_cast<std::size_t>(from)).substr(0, span), value);
}

// The entries as the page scan walks them: from position 1, each running to the next quote; the
// next one starts three bytes after the next "\",\"" from there.
std::vector<TemplateEntry> PageScanEntries(const std::string& text)
{
    std::vector<TemplateEntry> entries;
    for (long start = 1; start < static_cast<long>(text.size());) {
        const long end = M::Find(text, "\"", start);
        entries.emplace_back(text, start, end < 0 ? static_cast<long>(text.size()) : end);
        const long next = end < 0 ? -1 : M::Find(text, "\",\"", end);
        if (next < 0)
            break;
        start = next + 3;
    }
    return entries;
}

} // namespace

void TemplateScanner::ScanBlockByTemplate(const std::string& categoryId, AttributeStrings& strings,
                                          const std::string& block, TemplateCaches& caches)
{
    const auto mapNamed = [&](std::string_view name) {
        AttributeMapper::MapNamedAttribute(categoryId, strings, std::string(name), block, caches);
    };
    const auto map = [&](const std::string& name, const std::string& value) {
        AttributeMapper::MapAttribute(categoryId, strings, name, value, caches);
    };
    mapNamed(GbkMarkers::ItemNumber);
    if (!TemplateFiles::LoadTemplate(caches, categoryId))
        return;
    const long brandAt = M::Find(block, GbkMarkers::Brand);
    std::string brand;
    if (brandAt >= 0 && ValueAfterName(block, brandAt, GbkMarkers::Brand, brand)) {
        map(std::string(GbkMarkers::Brand), brand);
        mapNamed(GbkMarkers::Model);
        mapNamed(GbkMarkers::Series);
    }
    // The template is copied: mapping may replace the cached text while its entries are walked.
    const std::string text = caches.TemplateText;
    for (long open = M::Find(text, "\""); open >= 0;) {
        const long close = M::Find(text, "\"", open + 1);
        if (close < 0)
            return;
        const TemplateEntry entry(text, open + 1, close);
        if (entry.Name.empty())
            return;
        const long nameAt = M::Find(block, entry.Name);
        std::string value;
        if (nameAt >= 0 && entry.IsTyped()) {
            if (ValueAfterName(block, nameAt, entry.Name, value))
                map(entry.Name, value);
        } else if (nameAt >= 0) {
            entry.ForEachListedValue([&](const std::string& listed) {
                if (M::Contains(block, listed))
                    map(entry.Name, listed);
            });
        }
        open = M::Find(text, "\"", close + 1);
    }
}

void TemplateScanner::ScanPageByTemplate(const std::string& categoryId, AttributeStrings& strings,
                                         const std::string& pageText, TemplateCaches& caches)
{
    if (!TemplateFiles::LoadTemplate(caches, categoryId))
        return;
    const std::string text = caches.TemplateText;
    const std::vector<TemplateEntry> entries = PageScanEntries(text);
    std::vector<std::string> names;
    for (const TemplateEntry& entry : entries)
        names.push_back(entry.Name);
    const std::vector<long> namePositions = M::FindEach(pageText, names);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const long nameAt = namePositions[i];
        if (nameAt <= 0)
            continue;
        entries[i].ForEachListedValue([&](const std::string& listed) {
            if (OccursWithin(pageText, listed, nameAt, ValueWindow))
                AttributeMapper::MapAttribute(categoryId, strings, entries[i].Name, listed, caches);
        });
    }
}
