// Arbitrary bytes as an item page: every field extraction, the attribute block cuts and the
// sale properties with the property strings of a row.

#include "extract/CItemPageParser.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"
#include "platform/MarketSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// A small category whose files are already cached, so that nothing is read from disk.
PropertyState CachedCategory()
{
    PropertyState state;
    state.Caches.Folder = "/nonexistent-kelvo-fuzz/";
    state.Caches.TemplateCacheId = "1";
    state.Caches.TemplateText = "\"a,##20879\",\"b,20021#*04*#c,1555#*15*#d,\"";
    state.Caches.BrandCacheId = "1";
    state.Caches.BrandText = ",123*#X,";
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const MarketSettings market;
    PublishSettings settings;
    settings[PublishSettings::NameMode] = "F";
    settings[PublishSettings::FindText] = "a";
    settings[PublishSettings::ReplaceText] = "bb";

    ItemRecord record;
    record.PageText.assign(reinterpret_cast<const char*>(data), size);
    record.AttributeBlock = CItemPageParser::CutMarketAttributeBlock(record.PageText);
    CItemPageParser::CutMallAttributeBlock(record.PageText, record.PageText);
    CItemPageParser::ExtractPriceAndCategory(record);
    CItemPageParser::GetTitle(record, settings, market);
    CItemPageParser::GetPrice(record);
    std::string url;
    CItemPageParser::GetMainPictureName(record.PageText, url, record.PictureName);

    PropertyState state = CachedCategory();
    CItemPageParser::BuildPropertyStrings("1", record, settings, state);

    ItemRecord archived;
    archived.PageText = record.PageText;
    CItemPageParser::ExtractArchivedFields(archived);
    record.Price.clear();
    CItemPageParser::GetPrice(record);
    return 0;
}
