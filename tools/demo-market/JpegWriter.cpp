#include "JpegWriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kComponents = 3;
// With every quantiser 8, a flat block's quantised DC coefficient is its level-shifted value.
constexpr uint8_t kQuantiser = 8;

// The usual table for DC differences: how many codes of each length 1..16, then the categories.
constexpr std::array<uint8_t, 16> kDcCodeCounts = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<uint8_t, 12> kDcCategories = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// AC coefficients are all zero: the only symbol is the end of block, coded as one 0 bit.
constexpr std::array<uint8_t, 16> kAcCodeCounts = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t kEndOfBlock = 0x00;
// A segment's length field counts itself: a segment holds at most 65533 bytes.
constexpr size_t kSegmentLimit = 65533;
// Marker and length of a segment.
constexpr size_t kSegmentHead = 4;

struct Code
{
    unsigned Bits = 0;
    int Length = 0;
};

// Canonical codes of a table given as counts per length, in the order of its symbols.
std::vector<Code> CanonicalCodes(const std::array<uint8_t, 16>& counts)
{
    std::vector<Code> codes;
    unsigned next = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < counts[static_cast<size_t>(length - 1)]; ++i)
            codes.push_back({next++, length});
        next <<= 1;
    }
    return codes;
}

class BitWriter
{
public:
    explicit BitWriter(std::string& out) : Out(out) {}

    void Put(unsigned bits, int length)
    {
        for (int i = length - 1; i >= 0; --i) {
            Pending = static_cast<uint8_t>(Pending << 1 | (bits >> i & 1));
            if (++Count == 8)
                Flush();
        }
    }

    // The last byte is filled up with 1 bits.
    void Finish()
    {
        while (Count != 0)
            Put(1, 1);
    }

private:
    void Flush()
    {
        Out += static_cast<char>(Pending);
        // A 0xFF byte in the entropy-coded data is followed by a 0x00 so it is not read as a
        // marker.
        if (Pending == 0xFF)
            Out += '\0';
        Pending = 0;
        Count = 0;
    }

    std::string& Out;
    uint8_t Pending = 0;
    int Count = 0;
};

void PutWord(std::string& out, int value)
{
    out += static_cast<char>(value >> 8 & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

void PutSegment(std::string& out, uint8_t marker, const std::string& body)
{
    out += '\xFF';
    out += static_cast<char>(marker);
    PutWord(out, static_cast<int>(body.size()) + 2);
    out += body;
}

void PutComments(std::string& out, const std::string& filler)
{
    for (size_t at = 0; at < filler.size(); at += kSegmentLimit)
        PutSegment(out, 0xFE, filler.substr(at, kSegmentLimit));
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

template <size_t N> std::string TableBytes(const std::array<uint8_t, N>& table)
{
    return std::string(table.begin(), table.end());
}

std::string FrameHeader(const BlockPicture& picture)
{
    std::string body = Bytes({8});
    PutWord(body, picture.Height());
    PutWord(body, picture.Width());
    body += static_cast<char>(kComponents);
    for (int id = 1; id <= kComponents; ++id)
        body += Bytes({id, 0x11, 0}); // no subsampling, quantiser table 0
    return body;
}

std::string HuffmanTables()
{
    return Bytes({0x00}) + TableBytes(kDcCodeCounts) + TableBytes(kDcCategories) + Bytes({0x10}) +
           TableBytes(kAcCodeCounts) + Bytes({kEndOfBlock});
}

std::string ScanHeader()
{
    std::string body = Bytes({kComponents});
    for (int id = 1; id <= kComponents; ++id)
        body += Bytes({id, 0x00}); // DC table 0, AC table 0
    return body + Bytes({0, 63, 0});
}

int Clamp(double value)
{
    return std::clamp(static_cast<int>(value + 0.5), 0, 255);
}

// The JFIF colour conversion: Y, Cb and Cr of an 0xRRGGBB colour.
std::array<int, kComponents> Components(uint32_t rgb)
{
    const double r = rgb >> 16 & 0xFF;
    const double g = rgb >> 8 & 0xFF;
    const double b = rgb & 0xFF;
    return {Clamp(0.299 * r + 0.587 * g + 0.114 * b),
            Clamp(-0.168736 * r - 0.331264 * g + 0.5 * b + 128),
            Clamp(0.5 * r - 0.418688 * g - 0.081312 * b + 128)};
}

// Bits needed for the magnitude of a DC difference (its category).
int Category(int difference)
{
    int category = 0;
    for (int magnitude = std::abs(difference); magnitude != 0; magnitude >>= 1)
        ++category;
    return category;
}

void PutBlock(BitWriter& bits, const std::vector<Code>& dcCodes, const Code& endOfBlock,
              int difference)
{
    const int category = Category(difference);
    bits.Put(dcCodes[static_cast<size_t>(category)].Bits,
             dcCodes[static_cast<size_t>(category)].Length);
    // A negative difference is sent as its one's complement in `category` bits.
    const int value = difference < 0 ? difference + (1 << category) - 1 : difference;
    bits.Put(static_cast<unsigned>(value), category);
    bits.Put(endOfBlock.Bits, endOfBlock.Length);
}

std::string EntropyCodedData(const BlockPicture& picture)
{
    const std::vector<Code> dcCodes = CanonicalCodes(kDcCodeCounts);
    const Code endOfBlock = CanonicalCodes(kAcCodeCounts).front();
    std::string data;
    BitWriter bits(data);
    std::array<int, kComponents> previous = {0, 0, 0};
    for (const uint32_t colour : picture.Colours) {
        const std::array<int, kComponents> levels = Components(colour);
        for (size_t c = 0; c < kComponents; ++c) {
            const int dc = levels[c] - 128;
            PutBlock(bits, dcCodes, endOfBlock, dc - previous[c]);
            previous[c] = dc;
        }
    }
    bits.Finish();
    return data;
}

} // namespace

std::string JpegWriter::Write(const BlockPicture& picture, const std::string& filler)
{
    std::string out = Bytes({0xFF, 0xD8});
    PutSegment(out, 0xE0, "JFIF" + Bytes({0, 1, 1, 0, 0, 1, 0, 1, 0, 0}));
    PutComments(out, filler);
    PutSegment(out, 0xDB, Bytes({0}) + std::string(64, static_cast<char>(kQuantiser)));
    PutSegment(out, 0xC0, FrameHeader(picture));
    PutSegment(out, 0xC4, HuffmanTables());
    PutSegment(out, 0xDA, ScanHeader());
    out += EntropyCodedData(picture);
    return out + Bytes({0xFF, 0xD9});
}

size_t JpegWriter::FillerOverhead(size_t fillerBytes)
{
    return (fillerBytes + kSegmentLimit - 1) / kSegmentLimit * kSegmentHead;
}
