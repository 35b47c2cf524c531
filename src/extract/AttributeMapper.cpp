#include "AttributeMapper.h"

#include "GbkMarkers.h"
#include "MarkerSearch.h"
#include "TemplateCaches.h"
#include "TemplateFiles.h"
#include "ValueIdCipher.h"

#include <algorithm>

namespace {

namespace M = MarkerSearch;

constexpr std::string_view BrandPropertyId = "20000";
constexpr std::string_view TypedBrandPair = "20000:2147483647;";
constexpr std::string_view TypedValueId = ":2147483647;";
constexpr std::string_view ItemNumberPropertyId = "13021751";
// Category whose unlisted brands are dropped rather than typed.
constexpr std::string_view CategoryWithoutTypedBrand = "22";
// How far back before a "#*" the property id of a listed value may start.
constexpr long PropertyIdWindow = 50;

void AppendBrandPropertyIdOnce(std::string& inputPropertyIds)
{
    const std::string id = "," + std::string(BrandPropertyId);
    if (!M::Contains(inputPropertyIds, id))
        inputPropertyIds += id;
}

void AppendTypedBrand(AttributeStrings& out, const std::string& brand)
{
    out.PropertyIds += TypedBrandPair;
    AppendBrandPropertyIdOnce(out.InputPropertyIds);
    out.InputPropertyValues += "," + brand;
}

bool IsFreeBrandFile(const std::string& brandText)
{
    return brandText.rfind("**", 0) == 0;
}

// The first keyword of a free-brand file ("**" then keywords each ended by "&") that the name
// holds.
bool NameHoldsBrandKeyword(const std::string& brandText, const std::string& name)
{
    long start = 2;
    for (long end = M::Find(brandText, "&", start); end >= 0;
         start = end + 1, end = M::Find(brandText, "&", start)) {
        const std::string keyword = M::Cut(brandText, start, end);
        if (!keyword.empty() && M::Contains(name, keyword))
            return true;
    }
    return false;
}

void AppendTypedProperty(AttributeStrings& out, const std::string& propertyId,
                         const std::string& name, const std::string& value)
{
    out.PropertyIds += propertyId + std::string(TypedValueId);
    if (!M::Contains(out.InputPropertyIds, propertyId)) {
        out.InputPropertyIds += "," + propertyId;
        out.InputPropertyValues += "," + value;
    } else {
        out.InputPropertyValues += ";" + name + ";" + value;
    }
}

void AppendPairOnce(std::string& propertyIds, const std::string& pair)
{
    if (propertyIds.rfind(pair, 0) != 0 && !M::Contains(propertyIds, ";" + pair))
        propertyIds += pair;
}

// The property id governing the listed value whose item starts before `at`: the digits before
// the last "#*", back to the comma before them within a 50-byte window that stays inside the
// entry.
std::string GoverningPropertyId(const std::string& text, long entryStart, long at)
{
    const long hash = M::FindLastBefore(text, "#*", at);
    if (hash < entryStart)
        return {};
    const long windowStart = std::max(hash - PropertyIdWindow, entryStart);
    const long comma = M::FindLastBefore(text, ",", hash);
    return M::Cut(text, comma >= windowStart ? comma + 1 : windowStart, hash);
}

// The pair of the listed value whose "*#" marker is at k in the entry that starts at entryStart.
std::string ListedPair(const std::string& text, long entryStart, long k)
{
    const long firstHash = M::Find(text, "#*", entryStart);
    const long itemsStart = firstHash >= 0 && firstHash < k ? firstHash + 2 : entryStart;
    const long comma = M::FindLastBefore(text, ",", k);
    const std::string item = M::Cut(text, comma >= itemsStart ? comma + 1 : itemsStart, k);
    std::string propertyId;
    std::string storedId;
    const long split = M::Find(item, "#*");
    if (split >= 0) {
        propertyId = M::Cut(item, 0, split);
        storedId = M::CutToEnd(item, split + 2);
    } else {
        propertyId = GoverningPropertyId(text, entryStart, k);
        storedId = item;
    }
    std::string valueId;
    ValueIdCipher::DescrambleValueId(storedId, valueId);
    return propertyId + ":" + valueId + ";";
}

// Every listed item of the entry at key whose value name is value, each pair once.
void AppendListedValues(AttributeStrings& out, const std::string& text, long key, long keyLength,
                        const std::string& value)
{
    const long entryStart = key + keyLength;
    const long entryEnd = M::Find(text, "\"", entryStart);
    if (entryEnd < 0)
        return;
    const std::string item = "*#" + value + ",";
    // Only matches starting before the entry's end count, so the search reads no further than the
    // last byte such a match can cover: the rest of the template is not read for every attribute.
    const std::string_view reach =
        std::string_view(text).substr(0, static_cast<std::size_t>(entryEnd) + item.size() - 1);
    for (long k = M::Find(reach, item, key + 1); k >= 0; k = M::Find(reach, item, k + 1))
        AppendPairOnce(out.PropertyIds, ListedPair(text, entryStart, k));
}

// Where key + "##" first occurs, knowing where key first occurs (both are -1 when key is absent).
long TypedEntry(const std::string& text, const std::string& key, long entry)
{
    if (entry < 0)
        return -1;
    const long marks = entry + static_cast<long>(key.size());
    if (text.compare(static_cast<std::size_t>(marks), 2, "##") == 0)
        return entry;
    return M::FindByFirstByte(text, key + "##", entry + 1);
}

// A value typed with a model or series travels with the brand typed for this category.
bool AppendModelWithCustomBrand(AttributeStrings& out, const std::string& name,
                                const std::string& value, const std::string& customBrand)
{
    if (customBrand.empty() ||
        !(M::Contains(name, GbkMarkers::Model) || M::Contains(name, GbkMarkers::Series)))
        return false;
    AppendBrandPropertyIdOnce(out.InputPropertyIds);
    out.InputPropertyValues += "," + customBrand + ";" + name + ";" + value;
    return true;
}

void MapByTemplate(AttributeStrings& out, const std::string& categoryId, const std::string& name,
                   const std::string& value, TemplateCaches& caches)
{
    const std::string& text = caches.TemplateText;
    const std::string key = "\"" + name + ",";
    // A key starts with the quote that opens an entry, the template's rarest byte.
    const long entry = M::FindByFirstByte(text, key);
    const long typed = TypedEntry(text, key, entry);
    if (typed >= 0) {
        const long idStart = typed + static_cast<long>(key.size()) + 2;
        AppendTypedProperty(out, M::Cut(text, idStart, M::Find(text, "\"", idStart)), name, value);
        return;
    }
    if (entry >= 0) {
        AppendListedValues(out, text, entry, static_cast<long>(key.size()), value);
        return;
    }
    // A name the template does not know may still carry a free brand of this category.
    if (TemplateFiles::LoadBrandFile(caches, categoryId) && IsFreeBrandFile(caches.BrandText) &&
        NameHoldsBrandKeyword(caches.BrandText, name)) {
        out.PropertyIds += TypedBrandPair;
        AppendBrandPropertyIdOnce(out.InputPropertyIds);
        out.InputPropertyValues += ";" + name + ";" + value;
    }
}

} // namespace

int AttributeMapper::MapAttribute(const std::string& categoryId, AttributeStrings& strings,
                                  const std::string& name, const std::string& value,
                                  TemplateCaches& caches)
{
    std::string compact = value;
    M::RemoveAll(compact, " ");
    if (M::Contains(name, GbkMarkers::Brand) && !M::Contains(name, GbkMarkers::SuitableFor))
        MapBrand(categoryId, strings, compact, caches);
    if (!TemplateFiles::LoadTemplate(caches, categoryId))
        return 0;
    if (name == GbkMarkers::ItemNumber && !compact.empty()) {
        strings.InputPropertyIds += "," + std::string(ItemNumberPropertyId);
        strings.InputPropertyValues += "," + compact;
        return 1;
    }
    if (AppendModelWithCustomBrand(strings, name, compact, caches.CustomBrand))
        return 1;
    MapByTemplate(strings, categoryId, name, compact, caches);
    return 1;
}

void AttributeMapper::MapBrand(const std::string& categoryId, AttributeStrings& strings,
                               const std::string& brand, TemplateCaches& caches)
{
    if (!TemplateFiles::LoadBrandFile(caches, categoryId)) {
        // Without a brand file the brand is typed text, and stays the category's typed brand.
        strings.PropertyIds += TypedBrandPair;
        strings.InputPropertyIds += "," + std::string(BrandPropertyId);
        strings.InputPropertyValues += "," + brand;
        caches.BrandCacheId.clear();
        caches.CustomBrand = brand;
        return;
    }
    const std::string& text = caches.BrandText;
    if (IsFreeBrandFile(text)) {
        AppendTypedBrand(strings, brand);
        return;
    }
    const long listed = M::Find(text, "*#" + brand + ",");
    if (listed >= 0) {
        // A listed brand file has one leading byte before its first item.
        const long comma = M::FindLastBefore(text, ",", listed);
        strings.PropertyIds += std::string(BrandPropertyId) + ":" +
                               M::Cut(text, comma >= 0 ? comma + 1 : 1, listed) + ";";
        return;
    }
    if (categoryId != CategoryWithoutTypedBrand)
        AppendTypedBrand(strings, brand);
}

void AttributeMapper::MapNamedAttribute(const std::string& categoryId, AttributeStrings& strings,
                                        const std::string& name, const std::string& block,
                                        TemplateCaches& caches)
{
    std::string value;
    const long at = M::Find(block, name);
    if (at >= 0) {
        const long after = at + static_cast<long>(name.size());
        const long space = M::Find(block, " ", after);
        const long colon = M::Find(block, ": ", after);
        long start = -1;
        if (colon >= 0 && (space < 0 || colon < space))
            start = colon + 2;
        else if (space >= 0)
            start = space + 1;
        if (start >= 0)
            PlainValue(block, start, start + 1, value);
    }
    MapAttribute(categoryId, strings, name, value, caches);
}

int AttributeMapper::PlainValue(const std::string& block, long start, long endSearch,
                                std::string& value)
{
    const long space = M::Find(block, " ", endSearch);
    const long lineEnd = M::Find(block, "\r", endSearch);
    if (space < 0 || lineEnd < 0) {
        value.clear();
        return 0;
    }
    value = M::Cut(block, start, std::min(space, lineEnd));
    return 1;
}
