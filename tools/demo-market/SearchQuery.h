#pragma once

#include <string>
#include <vector>

// What a visitor asked the marketplace search for, taken from the raw value of "q" as the address
// carries it. The browser percent-encodes the typed text as UTF-8, older pages send GBK: the bytes
// are read as UTF-8 when they are well-formed UTF-8 and as GBK otherwise. The text is cut to
// kMaxTextBytes (never inside a character) and control characters become spaces, so whatever a
// stranger puts in the address makes a short, printable query.
//
// An item matches when its title contains every blank-separated word of the query, ASCII letters
// compared without case; an empty query matches every item.
class SearchQuery
{
public:
    static constexpr size_t kMaxTextBytes = 256;

    static SearchQuery FromParam(const std::string& rawValue);

    // The query as the visitor typed it (UTF-8), for showing on the page.
    const std::string& Text() const { return Typed; }
    bool Matches(const std::string& title) const;

private:
    std::string Typed;
    std::vector<std::string> Words; // ASCII letters in lower case
};
