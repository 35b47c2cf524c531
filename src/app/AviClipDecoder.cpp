/*
 * Walks the chunk tree of an AVI held in memory and turns its first readable video stream into
 * images. Decode goes over the top-level chunks twice: the header lists settle the format, palette
 * and frame ids, then the movie lists are decoded by them. Frames are painted on one canvas kept
 * for the whole clip, and a copy is appended after each, so a frame can build on the one before
 * it.
 */
#include "app/AviClipDecoder.h"

#include "app/AnimationClip.h"

#include <algorithm>

namespace {

// With both sides capped, a 32-bit frame takes at most 4096 * 4096 * 4 = 67,108,864 bytes, so row
// offsets fit an int.
constexpr int LargestSide = 4096;
constexpr int BitmapHeaderSize = 40;
constexpr int DefaultFrameTimeMs = 100;

// RLE8 escape codes (the byte after a zero count).
constexpr uchar EndOfLine = 0;
constexpr uchar EndOfBitmap = 1;
constexpr uchar Delta = 2;

} // namespace

bool AviClipDecoder::IsAvi(const QByteArray& bytes)
{
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "AVI ";
}

bool AviClipDecoder::Decode(const QByteArray& bytes, AnimationClip& clip)
{
    if (!IsAvi(bytes))
        return false;
    AviClipDecoder decoder(bytes);
    // The size field counts from byte 8: a value of 1000 puts the end at 1008, or at the end of
    // the data if that comes first.
    const int end = int(std::min<qint64>(bytes.size(), 8 + qint64(decoder.Word32(4))));
    Chunk chunk;
    // Payloads of odd size are followed by a pad byte: 5 bytes beginning at 20 put the next chunk
    // at 26, not 25.
    for (int at = 12; decoder.ReadChunk(at, end, chunk);
         at = chunk.Begin + chunk.Size + (chunk.Size & 1)) {
        if (chunk.Id == "LIST" && decoder.ListType(chunk) == "hdrl")
            decoder.ReadHeaders(chunk);
    }
    if (!decoder.m_haveVideo)
        return false;
    // A separate pass, so the format is known before any frame is decoded, wherever the header
    // list stands.
    for (int at = 12; decoder.ReadChunk(at, end, chunk);
         at = chunk.Begin + chunk.Size + (chunk.Size & 1)) {
        if (chunk.Id == "LIST" && decoder.ListType(chunk) == "movi")
            decoder.ReadFrames(chunk, clip);
    }
    return !clip.Empty();
}

// Fails when fewer than eight bytes are left for the id and size, which is what ends the callers'
// loops.
bool AviClipDecoder::ReadChunk(int at, int end, Chunk& chunk) const
{
    if (at < 0 || qint64(at) + 8 > end)
        return false;
    chunk.Id = m_bytes.mid(at, 4);
    chunk.Begin = at + 8;
    // A clip cut short keeps what it holds: the last chunk ends where the file does.
    chunk.Size = int(std::min<qint64>(Word32(at + 4), end - chunk.Begin));
    return true;
}

// Little-endian, put together byte by byte, so neither the alignment nor the host's byte order
// matters. Gives 0 where four bytes are not available.
quint32 AviClipDecoder::Word32(int at) const
{
    if (at < 0 || at + 4 > m_bytes.size())
        return 0;
    const auto* byte = reinterpret_cast<const uchar*>(m_bytes.constData() + at);
    return quint32(byte[0]) | quint32(byte[1]) << 8 | quint32(byte[2]) << 16 |
           quint32(byte[3]) << 24;
}

// Needs four bytes from the offset on, not two; its one use lies inside a bitmap header already
// checked to be 40 bytes long.
quint16 AviClipDecoder::Word16(int at) const
{
    return quint16(Word32(at) & 0xFFFF);
}

QByteArray AviClipDecoder::ListType(const Chunk& list) const
{
    return list.Size >= 4 ? m_bytes.mid(list.Begin, 4) : QByteArray();
}

void AviClipDecoder::ReadHeaders(const Chunk& headerList)
{
    const int end = headerList.Begin + headerList.Size;
    // Sound streams are counted too, because a stream's position forms part of its frame ids.
    int streamNumber = 0;
    Chunk chunk;
    for (int at = headerList.Begin + 4; ReadChunk(at, end, chunk);
         at = chunk.Begin + chunk.Size + (chunk.Size & 1)) {
        if (chunk.Id == "avih" && chunk.Size >= 4)
            m_microsecondsPerFrame = int(std::min<quint32>(Word32(chunk.Begin), 60'000'000));
        else if (chunk.Id == "LIST" && ListType(chunk) == "strl")
            ReadStream(chunk, streamNumber++);
    }
    // Done after the streams are read, so a time in the main header wins over the stream's own:
    // 66,667 microseconds become 66 ms. Anything from 1 to 999 becomes 1 ms.
    if (m_microsecondsPerFrame > 0)
        m_format.FrameTimeMs = std::max(1, m_microsecondsPerFrame / 1000);
}

void AviClipDecoder::ReadStream(const Chunk& streamList, int streamNumber)
{
    // The first stream accepted stays; another would replace the format and canvas the frames rely
    // on.
    if (m_haveVideo)
        return;
    const int end = streamList.Begin + streamList.Size;
    bool isVideo = false;
    bool haveFormat = false;
    Chunk chunk;
    for (int at = streamList.Begin + 4; ReadChunk(at, end, chunk);
         at = chunk.Begin + chunk.Size + (chunk.Size & 1)) {
        // The stream header has to come before the format chunk, which is read only once the
        // stream is known to be video.
        if (chunk.Id == "strh" && chunk.Size >= 28) {
            isVideo = m_bytes.mid(chunk.Begin, 4) == "vids";
            const quint32 scale = Word32(chunk.Begin + 20);
            const quint32 rate = Word32(chunk.Begin + 24);
            // Rate over scale is frames a second: rate 15 and scale 1 give 1000 / 15 = 66 ms. The
            // 64-bit product cannot overflow.
            if (isVideo && scale > 0 && rate > 0)
                m_format.FrameTimeMs = int(std::clamp<quint64>(1000ull * scale / rate, 1, 60'000));
        } else if (chunk.Id == "strf" && isVideo) {
            haveFormat = ReadBitmapFormat(chunk);
        }
    }
    if (!isVideo || !haveFormat)
        return;
    // Stream 1 gets "01db" and "01dc", the whole chunk ids that ReadFrames compares with.
    const QByteArray number = QByteArray::number(streamNumber).rightJustified(2, '0');
    m_format.FrameIdSuffixes[0] = number + "db";
    m_format.FrameIdSuffixes[1] = number + "dc";
    m_canvas = QImage(m_format.Width, m_format.Height, QImage::Format_RGB32);
    // An RLE8 clip may skip pixels in its first frame; they show palette entry 0, or black if that
    // is missing.
    m_canvas.fill(PaletteColour(0));
    m_haveVideo = true;
}

bool AviClipDecoder::ReadBitmapFormat(const Chunk& format)
{
    if (format.Size < BitmapHeaderSize)
        return false;
    const int headerSize = int(Word32(format.Begin));
    const int width = int(Word32(format.Begin + 4));
    const int height = int(Word32(format.Begin + 8));
    const int bitCount = Word16(format.Begin + 14);
    const int compression = int(Word32(format.Begin + 16));
    const int coloursUsed = int(std::min<quint32>(Word32(format.Begin + 32), 256));
    const bool uncompressed = compression == Uncompressed &&
                              (bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32);
    const bool rle8 = compression == Rle8 && bitCount == 8 && height > 0;
    // The height is bounded on both sides before std::abs sees it, since the lowest int has no
    // positive counterpart. A negative height marks rows stored from the top down.
    if (!(uncompressed || rle8) || width <= 0 || width > LargestSide || height == 0 ||
        height < -LargestSide || height > LargestSide || headerSize < BitmapHeaderSize)
        return false;
    m_format.Width = width;
    m_format.Height = std::abs(height);
    m_format.TopDown = height < 0;
    m_format.BitCount = bitCount;
    m_format.CompressionKind = compression;
    if (bitCount == 8) {
        // A colour count of 0 stands for the full 256. Entries the chunk is too short to hold stay
        // black.
        const int count = coloursUsed > 0 ? coloursUsed : 256;
        m_format.Palette.fill(qRgb(0, 0, 0), count);
        for (int index = 0; index < count; ++index) {
            const int at = format.Begin + headerSize + 4 * index;
            if (at + 4 > format.Begin + format.Size)
                break;
            const quint32 quad = Word32(at);
            // The bytes are stored blue, green, red, unused, so in the little-endian word red sits
            // in bits 16 to 23.
            m_format.Palette[index] = qRgb((quad >> 16) & 0xFF, (quad >> 8) & 0xFF, quad & 0xFF);
        }
    }
    return true;
}

void AviClipDecoder::ReadFrames(const Chunk& movieList, AnimationClip& clip)
{
    const int end = movieList.Begin + movieList.Size;
    Chunk chunk;
    // Nested lists are walked by recursion and share the m_pixels total, so reaching the limit
    // stops the outer levels as well.
    for (int at = movieList.Begin + 4; ReadChunk(at, end, chunk) && m_pixels < MostPixels;
         at = chunk.Begin + chunk.Size + (chunk.Size & 1)) {
        if (chunk.Id == "LIST")
            ReadFrames(chunk, clip);
        else if (chunk.Id == m_format.FrameIdSuffixes[0] || chunk.Id == m_format.FrameIdSuffixes[1])
            AppendFrame(chunk, clip);
    }
}

void AviClipDecoder::AppendFrame(const Chunk& chunk, AnimationClip& clip)
{
    // An empty frame chunk repeats the frame before it.
    if (chunk.Size > 0) {
        const bool decoded = m_format.CompressionKind == Rle8 ? DecodeRle8(chunk, m_canvas)
                                                              : DecodeUncompressed(chunk, m_canvas);
        // A frame that fails adds neither image nor delay, which keeps the two lists equally long.
        if (!decoded)
            return;
    }
    clip.Frames.append(m_canvas.copy());
    clip.DelaysMs.append(m_format.FrameTimeMs);
    m_pixels += qint64(m_format.Width) * m_format.Height;
}

bool AviClipDecoder::DecodeUncompressed(const Chunk& chunk, QImage& canvas) const
{
    // Rows are padded to four bytes: 5 pixels of 24 bits make 120 bits, rounded up to 128, so 16
    // bytes.
    const int stride = ((m_format.Width * m_format.BitCount + 31) / 32) * 4;
    // Checked before painting, so a short frame leaves the canvas as it was.
    if (qint64(stride) * m_format.Height > chunk.Size)
        return false;
    for (int row = 0; row < m_format.Height; ++row) {
        const auto* source =
            reinterpret_cast<const uchar*>(m_bytes.constData() + chunk.Begin + row * stride);
        auto* target = reinterpret_cast<QRgb*>(canvas.scanLine(ImageLine(row)));
        for (int x = 0; x < m_format.Width; ++x)
            target[x] = PixelAt(source, x);
    }
    return true;
}

// Each frame is drawn over the one before, so the delta and end-of-line codes of a frame that
// changes only a few pixels leave the rest as they were.
bool AviClipDecoder::DecodeRle8(const Chunk& chunk, QImage& canvas) const
{
    const auto* data = reinterpret_cast<const uchar*>(m_bytes.constData() + chunk.Begin);
    const int end = chunk.Size;
    int x = 0;
    int row = 0;
    const auto put = [&](uchar index) {
        // Pixels outside the picture are dropped, but x still moves on so that later codes keep
        // their place.
        if (x < m_format.Width && row < m_format.Height)
            reinterpret_cast<QRgb*>(canvas.scanLine(ImageLine(row)))[x] = PaletteColour(index);
        ++x;
    };
    int at = 0;
    while (at + 1 < end) {
        const uchar count = data[at];
        const uchar code = data[at + 1];
        at += 2;
        // The pair 5, 7 paints five pixels in palette entry 7.
        if (count > 0) {
            for (int repeat = 0; repeat < count; ++repeat)
                put(code);
        } else if (code == EndOfLine) {
            x = 0;
            ++row;
        } else if (code == EndOfBitmap) {
            break;
        } else if (code == Delta) {
            if (at + 1 >= end)
                break;
            x += data[at];
            row += data[at + 1];
            at += 2;
        } else {
            // Codes from 3 up count the literal indexes that follow: 0, 3 is followed by three
            // indexes and a pad byte.
            for (int literal = 0; literal < code && at < end; ++literal)
                put(data[at++]);
            at += code & 1; // literal runs are padded to a 16-bit boundary
        }
    }
    return true;
}

QRgb AviClipDecoder::PixelAt(const uchar* row, int x) const
{
    switch (m_format.BitCount) {
    case 8:
        return PaletteColour(row[x]);
    case 16: {
        const int value = row[2 * x] | row[2 * x + 1] << 8;
        // Stretches five bits to eight: 31 becomes 255 and 16 becomes 131.
        const auto scale = [](int five) { return five * 255 / 31; };
        return qRgb(scale((value >> 10) & 31), scale((value >> 5) & 31), scale(value & 31));
    }
    case 24:
        return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    // Only 32 bits remain here, as ReadBitmapFormat admits no other depth; the fourth byte is
    // ignored.
    default:
        return qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
}

QRgb AviClipDecoder::PaletteColour(int index) const
{
    // Pixel data may name an entry beyond a short palette, such as 200 where 16 are given; it
    // shows black.
    return index < m_format.Palette.size() ? m_format.Palette[index] : qRgb(0, 0, 0);
}

int AviClipDecoder::ImageLine(int bottomUpRow) const
{
    return m_format.TopDown ? bottomUpRow : m_format.Height - 1 - bottomUpRow;
}
