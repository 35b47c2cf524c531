/*
 * Converts the settings block to length-prefixed bytes and back, and loads or saves those bytes as
 * a file. Encoding writes a prefix and then the raw bytes for each field in array order. Decoding
 * moves one shared position through the same sequence, so a field can be found only after the ones
 * before it have been read.
 */
#include "extract/PublishSettingsFile.h"

#include "platform/ByteFile.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kWordMarker = 0xFF;         // a 2-byte length follows
constexpr std::uint32_t kDoubleWordMarker = 0xFFFF; // after kWordMarker: a 4-byte length follows
// This length already takes the 4-byte form, which keeps 0xFFFE out of the 2-byte form and leaves
// 0xFFFF free as a marker.
constexpr std::uint32_t kFirstDoubleWordLength = 0xFFFE;

void AppendLittleEndian(std::string& out, std::uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Length 254 gives FE, 255 gives FF FF 00, 300 gives FF 2C 01, and 65534 gives FF FF FF FE FF 00
// 00.
void AppendLengthPrefix(std::string& out, std::uint32_t length)
{
    if (length < kWordMarker) {
        AppendLittleEndian(out, length, 1);
    } else if (length < kFirstDoubleWordLength) {
        AppendLittleEndian(out, kWordMarker, 1);
        AppendLittleEndian(out, length, 2);
    } else {
        AppendLittleEndian(out, kWordMarker, 1);
        AppendLittleEndian(out, kDoubleWordMarker, 2);
        AppendLittleEndian(out, length, 4);
    }
}

// Reads byteCount bytes little-endian at position and moves past them; false when they are not
// all there.
bool ReadLittleEndian(std::string_view bytes, std::size_t& position, int byteCount,
                      std::uint32_t& value)
{
    // Position never passes the end, so this subtraction cannot wrap.
    if (bytes.size() - position < static_cast<std::size_t>(byteCount))
        return false;
    value = 0;
    // The cast through unsigned char stops a byte such as 0xFF from being sign-extended over the
    // higher bits. Bytes 2C 01 give 0x2C + 0x100 = 300.
    for (int i = 0; i < byteCount; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[position + i]))
                 << (8 * i);
    position += byteCount;
    return true;
}

// Reads a length prefix. 0xFF 0xFE 0xFF is never written (the 2-byte form stops below 0xFFFE),
// so a prefix of that shape is treated as damage rather than guessed at.
bool ReadLengthPrefix(std::string_view bytes, std::size_t& position, std::uint32_t& length)
{
    if (!ReadLittleEndian(bytes, position, 1, length))
        return false;
    if (length < kWordMarker)
        return true;
    if (!ReadLittleEndian(bytes, position, 2, length))
        return false;
    if (length < kFirstDoubleWordLength)
        return true;
    if (length != kDoubleWordMarker)
        return false;
    return ReadLittleEndian(bytes, position, 4, length);
}

bool ReadField(std::string_view bytes, std::size_t& position, std::string& field)
{
    std::uint32_t length = 0;
    // The length is checked against what remains after the prefix, before anything is copied, so a
    // failed read leaves field as it was.
    if (!ReadLengthPrefix(bytes, position, length) || bytes.size() - position < length)
        return false;
    field.assign(bytes.substr(position, length));
    position += length;
    return true;
}

} // namespace

std::string EncodePublishSettings(const PublishSettings& settings)
{
    std::string out;
    for (const std::string& field : settings.Fields) {
        AppendLengthPrefix(out, static_cast<std::uint32_t>(field.size()));
        out += field;
    }
    return out;
}

// For bytes 01 54 00 05 61 the first field becomes "T" and the second is empty; the third claims 5
// bytes with 1 left, so the result is 2.
int DecodePublishSettings(std::string_view bytes, PublishSettings& settings)
{
    settings = PublishSettings{};
    std::size_t position = 0;
    int count = 0;
    for (std::string& field : settings.Fields) {
        if (!ReadField(bytes, position, field))
            break;
        ++count;
    }
    return count;
}

int LoadPublishSettings(const std::string& path, PublishSettings& settings)
{
    // Cleared here too, because a failed read returns before the decoder can do it.
    settings = PublishSettings{};
    std::string bytes;
    if (!ByteFile::ReadAll(path, bytes))
        return 0;
    DecodePublishSettings(bytes, settings);
    return 1;
}

int SavePublishSettings(const std::string& path, const PublishSettings& settings)
{
    return ByteFile::WriteAll(path, EncodePublishSettings(settings));
}
