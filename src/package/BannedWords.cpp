/*
 * Reads a word list and finds which of its words comes first in a title. The constructor files
 * each word's index under its first character; FoundIn walks the title by characters and compares
 * just the words filed under the one it stands on. Matches must begin and end on character
 * boundaries.
 */
#include "BannedWords.h"

#include "platform/ByteFile.h"
#include "platform/GbkText.h"

BannedWords::BannedWords(std::vector<std::string> words) : m_words(std::move(words))
{
    for (std::size_t word = 0; word < m_words.size(); ++word) {
        const std::string& text = m_words[word];
        // Indices rather than pointers, so they stay valid when the object is copied. They are
        // added in file order.
        m_byFirstCharacter[text.substr(0, GbkText::CharLength(text, 0))].push_back(word);
    }
}

BannedWords BannedWords::Read(const std::string& path)
{
    std::string bytes;
    // One byte more than the cap is asked for, so that a longer file can be told from one of
    // exactly 65536 bytes.
    if (path.empty() || !ByteFile::ReadRange(path, 0, MaxFileBytes + 1, bytes))
        return {};
    // A file cut at the cap loses its last line: a word cut in two would find the wrong titles.
    if (bytes.size() > MaxFileBytes)
        bytes.resize(bytes.rfind('\n', MaxFileBytes) + 1);
    std::vector<std::string> words;
    // Empty lines use up none of the MaxWords places, since the count is of words kept.
    for (std::size_t start = 0; start < bytes.size() && words.size() < MaxWords;) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string word = bytes.substr(start, end - start);
        if (!word.empty() && word.back() == '\r')
            word.pop_back();
        if (!word.empty())
            words.push_back(std::move(word));
        start = end + 1;
    }
    return BannedWords(std::move(words));
}

std::string BannedWords::FoundIn(std::string_view title) const
{
    if (m_words.empty())
        return {};
    // Where each character of the title ends: a word must end where one does.
    std::vector<bool> ends(title.size() + 1, false);
    // For characters of one, two and two bytes, the marks fall at 1, 3 and 5.
    for (std::size_t at = 0; at < title.size(); at += GbkText::CharLength(title, at))
        ends[at + GbkText::CharLength(title, at)] = true;
    for (std::size_t at = 0; at < title.size(); at += GbkText::CharLength(title, at)) {
        const auto words =
            m_byFirstCharacter.find(std::string(title.substr(at, GbkText::CharLength(title, at))));
        if (words == m_byFirstCharacter.end())
            continue;
        // Of several words that match at the same place, the one listed first in the file wins,
        // even if another is longer.
        for (const std::size_t word : words->second) {
            const std::string& text = m_words[word];
            // Near the title's end compare sees fewer bytes and fails, so the index into ends is
            // only used when the word fits.
            if (title.compare(at, text.size(), text) == 0 && ends[at + text.size()])
                return text;
        }
    }
    return {};
}
