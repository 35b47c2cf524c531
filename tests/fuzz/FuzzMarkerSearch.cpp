// The shortcuts of the marker search must give exactly the plain search's results: the one-pass
// search for many markers, and the two-spelling search that knows the last first spelling.

#include "extract/MarkerSearch.h"
#include "extract/SpellingPair.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    std::vector<std::string> markers(input.ConsumeIntegralInRange<std::size_t>(0, 8));
    for (std::string& marker : markers)
        marker = input.ConsumeRandomLengthString(6);
    const long from = input.ConsumeIntegralInRange<long>(-2, 64);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const std::vector<long> found = MarkerSearch::FindEach(text, markers);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (found[i] != MarkerSearch::Find(text, markers[i]))
            std::abort();
    }
    if (markers.size() >= 2) {
        const SpellingPair pair(text, markers[0], markers[1]);
        if (pair.Find(from) != MarkerSearch::FindEither(text, markers[0], markers[1], from))
            std::abort();
    }
    return 0;
}
