/*
 * Lists a folder and orders names by their GBK form. CompareIgnoringCase steps through two names
 * with NextCharacter, and both the sort in Read and InsertPosition rely on it, so lists built
 * either way follow the same order.
 */
#include "shell/FolderEntries.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool IsLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

// The next character of a GBK text at pos as one comparable value; pos moves past it.
unsigned NextCharacter(const std::string& text, std::size_t& pos)
{
    const unsigned char first = static_cast<unsigned char>(text[pos++]);
    // A pair is taken whole because its second byte may lie in A-Z and must not be folded. The
    // bytes 0xB0 0xA1 give 0xB0A1, above every single byte; a lead byte at the very end counts as
    // a single one.
    if (IsLeadByte(first) && pos < text.size())
        return (first << 8) | static_cast<unsigned char>(text[pos++]);
    if (first >= 'A' && first <= 'Z')
        return first - 'A' + 'a';
    return first;
}

FolderEntry EntryOf(const fs::directory_entry& entry)
{
    FolderEntry result;
    result.Name = entry.path().filename().string();
    std::error_code ignored;
    // Links are followed, so a link to a folder counts as a folder.
    result.IsFolder = entry.is_directory(ignored);
    result.IsHidden = !result.Name.empty() && result.Name.front() == '.';
    return result;
}

} // namespace

namespace FolderEntries {

int CompareIgnoringCase(const std::string& first, const std::string& second)
{
    const std::string a = CodePage::Utf8ToGbk(first);
    const std::string b = CodePage::Utf8ToGbk(second);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned left = NextCharacter(a, i);
        const unsigned right = NextCharacter(b, j);
        if (left != right)
            return left < right ? -1 : 1;
    }
    // One name is the beginning of the other here, and the shorter comes first.
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

std::size_t InsertPosition(const std::vector<std::string>& names, const std::string& name)
{
    for (std::size_t pos = 0; pos < names.size(); ++pos) {
        // The test is strictly greater, so a name goes behind those equal to it.
        if (CompareIgnoringCase(names[pos], name) > 0)
            return pos;
    }
    return names.size();
}

int Read(const std::string& folder, std::vector<FolderEntry>& out)
{
    out.clear();
    std::error_code error;
    fs::directory_iterator it(fs::path(folder), error);
    if (error)
        return 0;
    while (!error && it != fs::directory_iterator()) {
        out.push_back(EntryOf(*it));
        // Reports a failure through error, where ++ would throw; the entries read so far are kept.
        it.increment(error);
    }
    std::stable_sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) {
        const int order = CompareIgnoringCase(a.Name, b.Name);
        // Names equal but for case are ordered by their bytes, "A" before "a", as the directory's
        // own order is not fixed.
        return order != 0 ? order < 0 : a.Name < b.Name;
    });
    return 1;
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

} // namespace FolderEntries
