/*
 * Turns the window slots into a list file and an HTML index, and a list file back into addresses.
 * Save and SaveListOnly build the whole text in memory before writing it; Read hands the file's
 * bytes to Lines. Blank slots are dropped on writing, so the addresses read back are numbered
 * without the gaps.
 */
#include "shell/UrlListFile.h"

#include "platform/ByteFile.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cctype>

namespace {

const char* const ListExtension = ".lhtm";

// The list and the index both go through this filter, so they hold the same addresses in the same
// order.
template <class Action> void ForEachAddress(const std::vector<std::string>& slots, Action action)
{
    for (const std::string& address : slots) {
        if (!address.empty())
            action(address);
    }
}

} // namespace

namespace UrlListFile {

std::string ListText(const std::vector<std::string>& slots)
{
    std::string text;
    ForEachAddress(slots, [&text](const std::string& address) { text += address + "\r\n"; });
    return text;
}

std::string IndexText(const std::string& indexPath, const std::vector<std::string>& slots)
{
    std::string text = "<html><head><title>URL's list for " + indexPath + "</title></head><body>";
    ForEachAddress(slots, [&text](const std::string& address) {
        text += "<a href=" + address + " target=a>" + address + "</a><br>";
    });
    return text + "</body></html>";
}

std::string IndexPath(const std::string& listPath)
{
    if (!IsUrlListPath(listPath))
        return listPath + ".htm";
    // "shop.LHTM" becomes "shop.htm", while "notes.txt" took the branch above and became
    // "notes.txt.htm".
    return listPath.substr(0, listPath.size() - 5) + ".htm";
}

int IsUrlListPath(const std::string& path)
{
    if (path.size() < 5)
        return 0;
    std::string tail = path.substr(path.size() - 5);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ListExtension ? 1 : 0;
}

int Save(const std::string& listPath, const std::vector<std::string>& slots)
{
    if (!ByteFile::WriteAll(listPath, ListText(slots)))
        return 0;
    const std::string indexPath = IndexPath(listPath);
    // The title is converted to GBK because the addresses beside it are GBK bytes. The result is
    // ignored: the list alone decides what Save returns.
    ByteFile::WriteAll(indexPath, IndexText(CodePage::Utf8ToGbk(indexPath), slots));
    return 1;
}

int SaveListOnly(const std::string& listPath, const std::vector<std::string>& slots)
{
    return ByteFile::WriteAll(listPath, ListText(slots));
}

std::vector<std::string> Lines(const std::string& text)
{
    // Without a zero byte find gives npos, and substr then takes the whole text.
    const std::string content = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    std::size_t pos = 0;
    for (std::size_t end = content.find("\r\n"); end != std::string::npos;
         end = content.find("\r\n", pos)) {
        lines.push_back(content.substr(pos, end - pos));
        // Steps over both characters of the line end: "a\r\n\r\nb" gives "a" and an empty line,
        // and the unended "b" is dropped.
        pos = end + 2;
    }
    return lines;
}

int Read(const std::string& path, std::vector<std::string>& lines)
{
    std::string text;
    // Cleared before the read, so a failed read leaves no lines of an earlier file behind.
    lines.clear();
    if (!ByteFile::ReadAll(path, text))
        return 0;
    lines = Lines(text);
    return 1;
}

} // namespace UrlListFile
