/*
 * Assembles a PNG file without a compression library. Pixels become scanlines, the scanlines are
 * wrapped in a zlib stream of stored blocks, and PutChunk frames each part with its length and
 * check sum. Two check sums are kept apart: CRC-32 covers a chunk's type and data, Adler-32 the
 * scanlines before wrapping.
 */
#include "PngWriter.h"

#include <algorithm>
#include <array>

namespace {

// A stored block gives its length in 16 bits.
constexpr size_t kStoredBlockLimit = 65535;
// Ancillary (lower-case first letter), private (lower-case second letter), safe to copy.
const char kFillerChunk[] = "kvFi";
// Length, type and check sum of a chunk.
constexpr size_t kChunkFrame = 12;

const std::array<uint32_t, 256>& CrcTable()
{
    // Built on first use; the language guarantees a single initialisation even when several
    // threads arrive together. Entry n is the remainder of byte n after eight one-bit steps.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < entries.size(); ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    return table;
}

uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : bytes)
        crc = CrcTable()[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFU;
}

uint32_t Adler32(const std::string& bytes)
{
    uint32_t a = 1;
    uint32_t b = 0;
    for (const char byte : bytes) {
        // Reducing after every byte keeps both sums below 65521, so neither can overflow. For the
        // single byte 97 both become 98, giving 0x00620062.
        a = (a + static_cast<uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void PutBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(value >> shift & 0xFF);
}

void PutLittleEndian16(std::string& out, size_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

void PutChunk(std::string& out, const std::string& type, const std::string& data)
{
    // The length counts the data alone, while the check sum also covers the type. Empty data still
    // makes a chunk of 12 bytes.
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    out += type + data;
    PutBigEndian(out, Crc32(type + data));
}

// Each row: filter type 0 (none), then R, G, B of every pixel.
std::string Scanlines(const BlockPicture& picture)
{
    std::string rows;
    for (int y = 0; y < picture.Height(); ++y) {
        // Each row takes 1 + 3 * width bytes: 145 for a width of 48.
        rows += '\0';
        for (int x = 0; x < picture.Width(); ++x) {
            const uint32_t colour = picture.ColourAt(x, y);
            rows += static_cast<char>(colour >> 16 & 0xFF);
            rows += static_cast<char>(colour >> 8 & 0xFF);
            rows += static_cast<char>(colour & 0xFF);
        }
    }
    return rows;
}

// A zlib stream of stored deflate blocks.
std::string StoredZlibStream(const std::string& data)
{
    std::string stream = "\x78\x01";
    size_t at = 0;
    // Running the body at least once gives empty data its final block too. 70000 bytes become a
    // block of 65535 and a last one of 4465.
    do {
        const size_t length = std::min(kStoredBlockLimit, data.size() - at);
        const bool last = at + length == data.size();
        stream += static_cast<char>(last ? 1 : 0);
        PutLittleEndian16(stream, length);
        // The format repeats the length as its complement: 5 is written as 05 00 FA FF.
        PutLittleEndian16(stream, ~length & 0xFFFF);
        stream.append(data, at, length);
        at += length;
    } while (at < data.size());
    PutBigEndian(stream, Adler32(data));
    return stream;
}

} // namespace

std::string PngWriter::Write(const BlockPicture& picture, const std::string& filler)
{
    std::string out = "\x89PNG\r\n\x1A\n";
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(picture.Width()));
    PutBigEndian(header, static_cast<uint32_t>(picture.Height()));
    // The explicit length is needed because the zero bytes would otherwise end the string early.
    header +=
        std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header);
    if (!filler.empty())
        PutChunk(out, kFillerChunk, filler);
    PutChunk(out, "IDAT", StoredZlibStream(Scanlines(picture)));
    PutChunk(out, "IEND", "");
    return out;
}

size_t PngWriter::FillerOverhead(size_t fillerBytes)
{
    // Must agree with Write, which leaves the chunk out when the filler is empty.
    return fillerBytes == 0 ? 0 : kChunkFrame;
}
