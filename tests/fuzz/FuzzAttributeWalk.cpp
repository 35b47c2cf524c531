// The one-pass walk over an attribute block's list items must hand over exactly the pairs of the
// plain walk, which searches every marker afresh from each item, in the same order, and stop
// where it is told to.

#include "extract/AttributeListWalk.h"
#include "extract/GbkMarkers.h"
#include "extract/MarkerSearch.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace M = MarkerSearch;

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Hands over the value as one pair or one pair per word. A value with no space, or with its first
// space at position 0, stays whole, even when it is empty.
void PlainValue(const std::string& name, const std::string& value, Pairs& pairs)
{
    if (M::Find(value, " ") <= 0) {
        pairs.emplace_back(name, value);
        return;
    }
    long start = 0;
    // The last piece has no space after it, so it ends at the value's size and start moves one
    // past that, which ends the loop. For "a b" the pieces are 0 to 1 and 2 to 3, then start is 4.
    for (long space = M::Find(value, " "); start <= static_cast<long>(value.size());
         space = M::Find(value, " ", start)) {
        const long end = space < 0 ? static_cast<long>(value.size()) : space;
        const std::string piece = M::Cut(value, start, end);
        if (!piece.empty())
            pairs.emplace_back(name, piece);
        start = end + 1;
    }
}

void PlainItem(const std::string& block, long item, Pairs& pairs)
{
    const long tagEnd = M::Find(block, "\">", item + 5);
    if (tagEnd < 0)
        return;
    const long wide = M::Find(block, GbkMarkers::WideColon, tagEnd);
    const long narrow = M::Find(block, ":", tagEnd);
    // The nearer colon wins: wide at 10 and narrow at 7 gives 7, wide at 10 without a narrow one
    // gives 10.
    const long colon = wide < 0 || (narrow >= 0 && narrow < wide) ? narrow : wide;
    const std::string name = M::Cut(block, tagEnd + 2, colon);
    if (name.empty())
        return;
    const long titleStart = M::Find(block, "\"", item + 5);
    std::string title = titleStart < 0
                            ? std::string()
                            : M::Cut(block, titleStart + 1, M::Find(block, "\"", titleStart + 1));
    M::RemoveAll(title, "&nbsp;");
    // The cut begins at the colon itself, so the removals below also take off the separator.
    std::string value = M::Cut(block, colon, M::Find(block, "</li", colon));
    M::RemoveAll(value, GbkMarkers::WideColon);
    M::RemoveAll(value, ":");
    M::RemoveAll(value, ": ");
    if (M::Contains(title, name + "\">")) {
        M::RemoveAll(value, " ");
        pairs.emplace_back(name, value);
        return;
    }
    // Removed before the split, so "a&nbsp;b" becomes the single value "ab", while "a b" becomes
    // two pairs.
    M::RemoveAll(value, "&nbsp;");
    PlainValue(name, value, pairs);
}

// A titled item wins over a bare one even if the bare one comes first; bare items count only once
// no titled item is left ahead.
long PlainNextItem(const std::string& block, long from)
{
    const long titled = M::FindEither(block, "<li title=", "<LI title=", from);
    return titled >= 0 ? titled : M::Find(block, "<li>", from);
}

int PlainWalk(const std::string& block, Pairs& pairs)
{
    // The search starts at 1, so an item at the very start of the block is not seen.
    long item = PlainNextItem(block, 1);
    if (item < 0)
        return 0;
    for (; item >= 0; item = PlainNextItem(block, item + 1))
        PlainItem(block, item, pairs);
    // The result is 1 once an item was found, even if none of them had a name and no pair was
    // added.
    return 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::size_t stopAfter = input.ConsumeIntegralInRange<std::size_t>(0, 64);
    const std::string block = input.ConsumeRemainingBytesAsString();

    Pairs plain;
    const int plainFound = PlainWalk(block, plain);
    Pairs walked;
    const int found =
        AttributeListWalk::Walk(block, [&walked](const auto& name, const auto& value) {
            walked.emplace_back(name, value);
            return true;
        });
    if (found != plainFound || walked != plain)
        std::abort();

    // Told to stop, it hands over no pair more.
    Pairs stopped;
    AttributeListWalk::Walk(block, [&stopped, stopAfter](const auto& name, const auto& value) {
        stopped.emplace_back(name, value);
        return stopped.size() < stopAfter;
    });
    // The callback adds its pair before it answers, so a limit of 0 still yields one. With five
    // pairs, limits 0, 3 and 9 give 1, 3 and 5.
    const std::size_t expected =
        plain.empty() ? 0 : std::min(plain.size(), std::max<std::size_t>(stopAfter, 1));
    // The size is compared first, which keeps std::equal within the plain pairs.
    if (stopped.size() != expected || !std::equal(stopped.begin(), stopped.end(), plain.begin()))
        std::abort();
    return 0;
}
