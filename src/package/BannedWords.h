#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The words a title must not hold, for the marketplace refuses a listing that shows them: a GBK
// text file of one word a line. The seller writes the file, so it is read only up to a size and
// a number of words; empty lines count for nothing and a line may end in CR LF.
class BannedWords
{
public:
    static constexpr std::size_t MaxFileBytes = 64 * 1024;
    static constexpr std::size_t MaxWords = 1000;

    BannedWords() = default;
    // The words of the file; none when path is empty or names no readable regular file.
    static BannedWords Read(const std::string& path);

    // The word that stands first in the title, as whole characters of it: a second byte followed
    // by a first byte is never taken for the character they look like. Empty for none.
    std::string FoundIn(std::string_view title) const;
    const std::vector<std::string>& Words() const { return m_words; }
    bool operator==(const BannedWords& other) const { return m_words == other.m_words; }
    bool operator!=(const BannedWords& other) const { return !(*this == other); }

private:
    explicit BannedWords(std::vector<std::string> words);

    std::vector<std::string> m_words;
    // The words by their first character, so that a title is walked once whatever the number of
    // words.
    std::unordered_map<std::string, std::vector<std::size_t>> m_byFirstCharacter;
};
