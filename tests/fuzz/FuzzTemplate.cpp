// Arbitrary template and brand file contents, with attribute names and values, page and block
// from the input: every rule that walks the cached files.

#include "extract/CItemPageParser.h"
#include "extract/TemplateCaches.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Turns one fuzzer input into cached template and brand texts plus a name, value, block and page,
// and sends them through the mapping, scanning and descrambling calls of CItemPageParser. Nothing
// is compared afterwards, so a failure shows as a crash, a hang or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    TemplateCaches caches;
    caches.Folder = "/nonexistent-kelvo-fuzz/";
    // Both ids equal the "5" passed to the calls below, so id and cached text agree.
    caches.TemplateCacheId = "5";
    caches.BrandCacheId = "5";
    caches.TemplateText = input.ConsumeRandomLengthString();
    caches.BrandText = input.ConsumeRandomLengthString();
    const std::string name = input.ConsumeRandomLengthString(16);
    const std::string value = input.ConsumeRandomLengthString(16);
    const std::string block = input.ConsumeRandomLengthString();
    // Read last because it drains the provider; a string consumed after it would come out empty.
    const std::string page = input.ConsumeRemainingBytesAsString();

    AttributeStrings strings;
    CItemPageParser::MapAttribute("5", strings, name, value, caches);
    CItemPageParser::MapBrand("5", strings, value, caches);
    CItemPageParser::MapNamedAttribute("5", strings, name, block, caches);
    CItemPageParser::ScanBlockByTemplate("5", strings, block, caches);
    CItemPageParser::ScanPageByTemplate("5", strings, page, caches);
    std::string valueId;
    CItemPageParser::DescrambleValueId(value, valueId);
    return 0;
}
