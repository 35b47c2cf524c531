#include "BannedWords.h"

#include "platform/ByteFile.h"
#include "platform/GbkText.h"

BannedWords BannedWords::Read(const std::string& path)
{
    std::string bytes;
    if (path.empty() || !ByteFile::ReadRange(path, 0, MaxFileBytes + 1, bytes))
        return {};
    // A file cut at the cap loses its last line: a word cut in two would find the wrong titles.
    if (bytes.size() > MaxFileBytes)
        bytes.resize(bytes.rfind('\n', MaxFileBytes) + 1);
    std::vector<std::string> words;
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
    for (const std::string& word : m_words) {
        if (GbkText::Find(title, word) != std::string_view::npos)
            return word;
    }
    return {};
}
