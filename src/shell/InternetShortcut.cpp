/*
 * Writes shortcut files and reads their address back in two ways. ReadMenuAddress treats the file
 * as INI text, which FindValue takes line by line through NextLine and SectionName.
 * ReadTreeAddress just searches the raw text for its marks, whatever the section, so the two can
 * give different addresses for one file: quotes, for instance, stay in the tree's.
 */
#include "shell/InternetShortcut.h"

#include "platform/ByteFile.h"

#include <algorithm>
#include <cctype>

namespace {

const char* const Section = "InternetShortcut";
const char* const Key = "URL";
const std::size_t MenuAddressLimit = 2047;

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string WithoutQuotes(const std::string& value)
{
    // Two bytes are needed, or a lone quote would serve as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The next line of text from pos (without its line end, which may be "\r\n", "\n" or "\r").
std::string NextLine(const std::string& text, std::size_t& pos)
{
    // Without a line end the search gives npos, which min turns into the text's size; the last
    // line of a file made by Write is such a line.
    const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    std::string line = text.substr(pos, end - pos);
    pos = end;
    // "\r\n" is passed as one line end by the two tests together. While text is left, pos moves on
    // by at least one byte, which lets the loop in FindValue end.
    if (pos < text.size() && text[pos] == '\r')
        ++pos;
    if (pos < text.size() && text[pos] == '\n')
        ++pos;
    return line;
}

// The section name of a "[name]" line, or nothing when the line is no section header.
bool SectionName(const std::string& line, std::string& name)
{
    if (line.empty() || line.front() != '[')
        return false;
    const std::size_t close = line.find(']');
    // A header without "]" takes the rest of the line as its name. In "[ab]" the bracket is at 3,
    // so two bytes are taken from 1.
    name = Trimmed(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

std::string FindValue(const std::string& text)
{
    std::size_t pos = 0;
    bool inSection = false;
    while (pos < text.size()) {
        const std::string line = Trimmed(NextLine(text, pos));
        std::string section;
        if (SectionName(line, section)) {
            // Set anew at each header, so keys before the first header or in other sections are
            // passed over.
            inSection = EqualIgnoringCase(section, Section);
            continue;
        }
        // Splits at the first "=", so later ones stay in the value: "URL=a?b=c" gives "a?b=c".
        const std::size_t equals = line.find('=');
        if (inSection && equals != std::string::npos &&
            EqualIgnoringCase(Trimmed(line.substr(0, equals)), Key))
            return WithoutQuotes(Trimmed(line.substr(equals + 1)));
    }
    return std::string();
}

} // namespace

namespace InternetShortcut {

int Write(const std::string& path, const std::string& address)
{
    return ByteFile::WriteAll(path, "[InternetShortcut]\r\nURL=" + address);
}

std::string ReadMenuAddress(const std::string& path)
{
    std::string text;
    if (!ByteFile::ReadAll(path, text))
        return std::string();
    // The text ends at its first zero byte, and the limit applies after blanks and quotes are
    // gone.
    return FindValue(text.substr(0, text.find('\0'))).substr(0, MenuAddressLimit);
}

int ReadTreeAddress(const std::string& path, std::string& address)
{
    address.clear();
    std::string text;
    if (!ByteFile::ReadAll(path, text))
        return -1;
    const std::size_t key = text.find("URL=");
    if (key == std::string::npos)
        return 0;
    address = text.substr(key + 4);
    // Searched for in the address, not in the whole text, so a "Modified" ahead of the key has no
    // effect.
    const std::size_t modified = address.find("Modified");
    if (modified != std::string::npos)
        address.erase(modified);
    return 1;
}

} // namespace InternetShortcut
