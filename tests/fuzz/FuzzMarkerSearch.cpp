// The shortcuts of the marker search must give exactly the plain search's results: the searches by
// a marker's rarest and by its first byte against the standard library's, the one-pass search for
// many markers, and the two-spelling search that keeps each spelling's last answer.

#include "extract/MarkerSearch.h"
#include "extract/SpellingPair.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

long PlainFind(std::string_view text, std::string_view marker, long from)
{
    if (from < 0)
        from = 0;
    if (from > static_cast<long>(text.size()))
        return -1;
    const std::size_t found = text.find(marker, static_cast<std::size_t>(from));
    return found == std::string_view::npos ? -1 : static_cast<long>(found);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    std::vector<std::string> markers(input.ConsumeIntegralInRange<std::size_t>(0, 8));
    for (std::string& marker : markers)
        marker = input.ConsumeRandomLengthString(6);
    std::vector<long> starts(input.ConsumeIntegralInRange<std::size_t>(1, 4));
    for (long& from : starts)
        from = input.ConsumeIntegralInRange<long>(-2, 64);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const std::vector<long> found = MarkerSearch::FindEach(text, markers);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (found[i] != PlainFind(text, markers[i], 0))
            std::abort();
        for (const long from : starts) {
            const long plain = PlainFind(text, markers[i], from);
            if (MarkerSearch::Find(text, markers[i], from) != plain ||
                MarkerSearch::FindByFirstByte(text, markers[i], from) != plain)
                std::abort();
        }
    }
    if (markers.size() >= 2) {
        SpellingPair pair(text, markers[0], markers[1]);
        for (const long from : starts) {
            if (pair.Find(from) != MarkerSearch::FindEither(text, markers[0], markers[1], from))
                std::abort();
        }
    }
    return 0;
}
