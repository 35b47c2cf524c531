/*
 * Makes a GBK name usable as a single path component: Component replaces unsafe characters, then a
 * name of dots alone, and last cuts the result to MaxBytes. DiskName converts that result to UTF-8
 * and checks its bytes once more. The limit therefore counts GBK bytes, not those of the UTF-8
 * name.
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

std::string ReplaceUnsafeCharacters(std::string_view name)
{
    std::string safe;
    safe.reserve(name.size());
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t length = GbkText::CharLength(name, pos);
        // The second byte of a two-byte GBK character can be 0x5C, the code of the backslash;
        // replacing it would spoil the character, so only single bytes are tested.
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
std::size_t CharacterBoundaryWithin(std::string_view text, std::size_t limit)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t next = pos + GbkText::CharLength(text, pos);
        // With a limit of 5 and three two-byte characters, next is 2, 4, then 6, and the prefix
        // ends at 4.
        if (next > limit)
            break;
        pos = next;
    }
    return pos;
}

std::string CutToLimit(const std::string& name)
{
    if (name.size() <= SafeFileName::MaxBytes)
        return name;
    const std::size_t dot = name.rfind('.');
    // The size counts the dot, so ".jpeg" is 5; a longer tail than MaxKeptExtension is cut like
    // the rest of the name.
    const bool keepExtension = dot != std::string::npos && name.size() - dot <= MaxKeptExtension;
    const std::string extension = keepExtension ? name.substr(dot) : std::string();
    const std::string_view stem(name.data(), keepExtension ? dot : name.size());
    const std::size_t stemLength =
        CharacterBoundaryWithin(stem, SafeFileName::MaxBytes - extension.size());
    return std::string(stem.substr(0, stemLength)) + extension;
}

} // namespace

std::string SafeFileName::Component(std::string_view gbkName)
{
    std::string safe = ReplaceUnsafeCharacters(gbkName);
    // "." and ".." name folders; they become "_" and "__", while an empty name stays empty.
    if (IsOnlyDots(safe))
        safe.assign(safe.size(), Replacement);
    return CutToLimit(safe);
}

std::string SafeFileName::DiskName(std::string_view gbkName)
{
    std::string name = CodePage::GbkToUtf8(Component(gbkName));
    // In UTF-8 every byte of a multi-byte character is 0x80 or above, so this bytewise test cannot
    // split one.
    for (char& byte : name) {
        if (IsUnsafeByte(static_cast<unsigned char>(byte)))
            byte = Replacement;
    }
    return name;
}
