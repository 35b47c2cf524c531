// Arbitrary attribute blocks (list items, name records, plain text) mapped with a small
// category; the page and the block both come from the input.

#include "extract/CItemPageParser.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    PropertyState state;
    state.Caches.Folder = "/nonexistent-kelvo-fuzz/";
    state.Caches.TemplateCacheId = "7";
    state.Caches.TemplateText =
        "\"\xd0\xcd\xba\xc5,##20879\",\"m,20021#*04*#c,1555#*15*#d,\",\"n,##9\"";
    state.Caches.BrandCacheId = "7";
    state.Caches.BrandText = input.ConsumeBool() ? "**k&\xc6\xb7&" : ",123*#X,";

    ItemRecord record;
    record.AttributeBlock = input.ConsumeRandomLengthString();
    record.Price = input.ConsumeRandomLengthString(16);
    record.PageText = input.ConsumeRemainingBytesAsString();
    PublishSettings settings;
    settings[PublishSettings::SkuQuantity] = "3";
    CItemPageParser::BuildPropertyStrings("7", record, settings, state);
    return 0;
}
