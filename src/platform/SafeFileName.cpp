/*
 * Reduces a name to one path component in a fixed order: unsafe bytes are replaced, a name that is
 * then only dots becomes underscores, and the result is cut to length. GBK and UTF-8 names share
 * these steps and differ only in the character-length function handed through them. DiskName
 * converts the finished GBK component and checks its bytes again.
 */
#include "SafeFileName.h"

#include "platform/CodePage.h"
#include "platform/GbkText.h"

namespace {

constexpr char Replacement = '_';
constexpr std::size_t MaxKeptExtension = 16;

bool IsUnsafeByte(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F || byte == '/' || byte == '\\' || byte == ':';
}

using CharLengthAt = std::size_t (*)(std::string_view text, std::size_t pos);

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Bytes of the UTF-8 character that starts at pos; 1 for a byte that starts no whole character,
// so that a separator hidden behind a broken lead byte is still found.
std::size_t Utf8CharLength(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (pos + length > text.size())
        return 1;
    // For the bytes E4 2F 41 the lead byte promises three, but 2F continues nothing, so the length
    // is 1 and the slash is examined by itself.
    for (std::size_t next = pos + 1; next < pos + length; ++next) {
        if (!IsContinuationByte(text[next]))
            return 1;
    }
    return length;
}

std::string ReplaceUnsafeCharacters(std::string_view name, CharLengthAt charLength)
{
    std::string safe;
    safe.reserve(name.size());
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t length = charLength(name, pos);
        // Only single-byte characters are tested: the second byte of a GBK pair may be 0x5C, the
        // value of a backslash, and replacing it would ruin the character.
        if (length == 1 && IsUnsafeByte(static_cast<unsigned char>(name[pos])))
            safe += Replacement;
        else
            safe.append(name, pos, length);
        pos += length;
    }
    return safe;
}

bool IsOnlyDots(const std::string& name)
{
    return !name.empty() && name.find_first_not_of('.') == std::string::npos;
}

// The longest prefix of text that fits in limit bytes without splitting a character.
std::size_t CharacterBoundaryWithin(std::string_view text, std::size_t limit,
                                    CharLengthAt charLength)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t next = pos + charLength(text, pos);
        if (next > limit)
            break;
        pos = next;
    }
    return pos;
}

std::string CutToLimit(const std::string& name, CharLengthAt charLength)
{
    if (name.size() <= SafeFileName::MaxBytes)
        return name;
    // A plain byte search is enough, as 0x2E is never the second byte of a GBK pair nor part of a
    // longer UTF-8 character.
    const std::size_t dot = name.rfind('.');
    const bool keepExtension = dot != std::string::npos && name.size() - dot <= MaxKeptExtension;
    const std::string extension = keepExtension ? name.substr(dot) : std::string();
    const std::string_view stem(name.data(), keepExtension ? dot : name.size());
    // One ASCII letter, 63 two-byte characters and ".jpg" make 131 bytes. The extension leaves 116
    // for the stem, which stops at 115 because the next character would end at 117.
    const std::size_t stemLength =
        CharacterBoundaryWithin(stem, SafeFileName::MaxBytes - extension.size(), charLength);
    return std::string(stem.substr(0, stemLength)) + extension;
}

std::string SafeComponent(std::string_view name, CharLengthAt charLength)
{
    std::string safe = ReplaceUnsafeCharacters(name, charLength);
    if (IsOnlyDots(safe))
        safe.assign(safe.size(), Replacement);
    return CutToLimit(safe, charLength);
}

} // namespace

std::string SafeFileName::Component(std::string_view gbkName)
{
    return SafeComponent(gbkName, GbkText::CharLength);
}

std::string SafeFileName::Utf8Component(std::string_view utf8Name)
{
    return SafeComponent(utf8Name, Utf8CharLength);
}

std::string SafeFileName::DiskName(std::string_view gbkName)
{
    std::string name = CodePage::GbkToUtf8(Component(gbkName));
    for (char& byte : name) {
        // Longer UTF-8 characters consist of bytes from 0x80 up, so this walk can only change
        // ASCII.
        if (IsUnsafeByte(static_cast<unsigned char>(byte)))
            byte = Replacement;
    }
    return name;
}
