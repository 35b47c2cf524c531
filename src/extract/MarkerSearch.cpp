#include "MarkerSearch.h"

#include <algorithm>

namespace {

long Length(std::string_view text)
{
    return static_cast<long>(text.size());
}

long Clamp(long position, long low, long high)
{
    return std::min(std::max(position, low), high);
}

} // namespace

long MarkerSearch::Find(std::string_view text, std::string_view marker, long from)
{
    from = std::max(from, 0L);
    if (from > Length(text))
        return -1;
    const auto found = text.find(marker, static_cast<std::size_t>(from));
    return found == std::string_view::npos ? -1 : static_cast<long>(found);
}

long MarkerSearch::FindEither(std::string_view text, std::string_view first,
                              std::string_view second, long from)
{
    const long found = Find(text, first, from);
    return found >= 0 ? found : Find(text, second, from);
}

long MarkerSearch::FindLastBefore(std::string_view text, std::string_view marker, long end)
{
    end = Clamp(end, 0, Length(text));
    if (Length(marker) > end)
        return -1;
    const auto found = text.substr(0, static_cast<std::size_t>(end)).rfind(marker);
    return found == std::string_view::npos ? -1 : static_cast<long>(found);
}

bool MarkerSearch::Contains(std::string_view text, std::string_view marker)
{
    return text.find(marker) != std::string_view::npos;
}

std::string MarkerSearch::Cut(std::string_view text, long begin, long end)
{
    begin = Clamp(begin, 0, Length(text));
    end = Clamp(end, begin, Length(text));
    return std::string(
        text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

std::string MarkerSearch::CutToEnd(std::string_view text, long begin)
{
    return Cut(text, begin, Length(text));
}

void MarkerSearch::ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    if (what.empty() || text.find(what) == std::string::npos)
        return;
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (auto found = text.find(what); found != std::string::npos; found = text.find(what, from)) {
        result.append(text, from, found - from).append(with);
        from = found + what.size();
    }
    result.append(text, from, std::string::npos);
    text.swap(result);
}

void MarkerSearch::RemoveAll(std::string& text, std::string_view what)
{
    ReplaceAll(text, what, {});
}
