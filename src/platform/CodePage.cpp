#include "CodePage.h"

#include "GbkText.h"

#include <cerrno>
#include <cstddef>
#include <iconv.h>

namespace {

// How many input bytes one replacement '?' stands for, at a position where the converter stopped.
using SkipRule = std::size_t (*)(std::string_view input, std::size_t position);

// A well-formed pair that the table does not hold (the user-defined areas) is one character and
// gives one '?'; any other stop gives one '?' for the single byte, so that a byte after a lone
// lead byte is read again on its own. That is the length of the character at the stop.
std::size_t SkipGbk(std::string_view input, std::size_t position)
{
    return GbkText::CharLength(input, position);
}

char16_t Utf16UnitAt(std::string_view bytes, std::size_t position)
{
    char16_t unit;
    bytes.copy(reinterpret_cast<char*>(&unit), sizeof unit, position);
    return unit;
}

// A surrogate pair is one character that GBK cannot hold; a lone surrogate is one bad unit.
std::size_t SkipUtf16(std::string_view input, std::size_t position)
{
    const std::size_t unit = sizeof(char16_t);
    if (position + 2 * unit > input.size())
        return unit;
    const char16_t first = Utf16UnitAt(input, position);
    const char16_t second = Utf16UnitAt(input, position + unit);
    const bool pair = first >= 0xD800 && first <= 0xDBFF && second >= 0xDC00 && second <= 0xDFFF;
    return pair ? 2 * unit : unit;
}

// Length of the well-formed UTF-8 sequence at position, 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view input, std::size_t position)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(input[i]); };
    const unsigned char lead = byteAt(position);
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        secondHigh = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    }
    if (length == 0 || position + length > input.size())
        return 0;
    if (byteAt(position + 1) < secondLow || byteAt(position + 1) > secondHigh)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byteAt(position + i) < 0x80 || byteAt(position + i) > 0xBF)
            return 0;
    }
    return length;
}

// A whole character that GBK cannot hold gives one '?'; each byte of broken UTF-8 gives one.
std::size_t SkipUtf8(std::string_view input, std::size_t position)
{
    const std::size_t length = Utf8SequenceLength(input, position);
    return length == 0 ? 1 : length;
}

bool IsLittleEndian()
{
    const char16_t probe = 1;
    return *reinterpret_cast<const unsigned char*>(&probe) == 1;
}

const char* NativeUtf16()
{
    return IsLittleEndian() ? "UTF-16LE" : "UTF-16BE";
}

// One iconv conversion between two fixed encodings. Each thread keeps its own, as iconv
// descriptors carry state and must not be shared.
class IconvConverter
{
public:
    IconvConverter(const char* from, const char* to, SkipRule skip, std::string replacement)
        : m_descriptor(iconv_open(to, from)), m_skip(skip), m_replacement(std::move(replacement))
    {
    }
    ~IconvConverter()
    {
        if (IsOpen())
            iconv_close(m_descriptor);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // Converts whole runs; where the converter stops on a bad or unmappable character, writes
    // the replacement, skips what the rule says and goes on with the next run.
    std::string Convert(std::string_view input)
    {
        std::string output;
        output.reserve(input.size() * 2);
        std::size_t position = 0;
        while (position < input.size()) {
            position = ConvertRun(input, position, output);
            if (position < input.size()) {
                output += m_replacement;
                position += m_skip(input, position);
            }
        }
        return output;
    }

private:
    bool IsOpen() const { return m_descriptor != reinterpret_cast<iconv_t>(-1); }

    // Converts from position until the input ends or a character cannot be converted; returns
    // the position reached.
    std::size_t ConvertRun(std::string_view input, std::size_t position, std::string& output)
    {
        if (!IsOpen())
            return position;
        iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data()) + position;
        std::size_t inLeft = input.size() - position;
        char buffer[8192];
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(m_descriptor, &in, &inLeft, &out, &outLeft);
            output.append(buffer, sizeof buffer - outLeft);
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG)
                break;
        }
        return input.size() - inLeft;
    }

    iconv_t m_descriptor;
    SkipRule m_skip;
    std::string m_replacement;
};

std::string Utf16Bytes(std::u16string_view text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

std::u16string Utf16FromBytes(const std::string& bytes)
{
    std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
    bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(char16_t));
    return text;
}

} // namespace

namespace CodePage {

std::u16string GbkToUtf16(std::string_view gbk)
{
    thread_local IconvConverter converter("GBK", NativeUtf16(), SkipGbk, Utf16Bytes(u"?"));
    return Utf16FromBytes(converter.Convert(gbk));
}

std::string Utf16ToGbk(std::u16string_view text)
{
    thread_local IconvConverter converter(NativeUtf16(), "GBK", SkipUtf16, "?");
    return converter.Convert(Utf16Bytes(text));
}

std::string GbkToUtf8(std::string_view gbk)
{
    thread_local IconvConverter converter("GBK", "UTF-8", SkipGbk, "?");
    return converter.Convert(gbk);
}

std::string Utf8ToGbk(std::string_view utf8)
{
    thread_local IconvConverter converter("UTF-8", "GBK", SkipUtf8, "?");
    return converter.Convert(utf8);
}

bool IsWellFormedUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length =
            static_cast<unsigned char>(bytes[at]) < 0x80 ? 1 : Utf8SequenceLength(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string GbkToUtf16LeBytes(std::string_view gbk)
{
    thread_local IconvConverter converter("GBK", "UTF-16LE", SkipGbk, std::string("?\0", 2));
    return converter.Convert(gbk);
}

} // namespace CodePage
