#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QVector>

struct AnimationClip;

// Reads the clips the platform's animation control plays: a RIFF AVI file whose first video
// stream is uncompressed (8 bits with a palette, 16, 24 or 32 bits a pixel) or RLE8-compressed.
// Other streams (sound) are passed over.
class AviClipDecoder
{
public:
    // The most pixels, summed over all frames, that a clip may decode to; frames past it are
    // left out, so an enormous file cannot exhaust memory.
    static constexpr qint64 MostPixels = 32 * 1024 * 1024;

    static bool IsAvi(const QByteArray& bytes);
    // Every frame in order, with the clip's frame time as delay. False when the file is not a
    // clip of the kinds above or holds no frame.
    static bool Decode(const QByteArray& bytes, AnimationClip& clip);

private:
    struct Chunk
    {
        QByteArray Id;
        int Begin{0}; // first byte of the payload
        int Size{0};
    };

    enum Compression
    {
        Uncompressed = 0,
        Rle8 = 1
    };

    struct VideoFormat
    {
        int Width{0};
        int Height{0};
        bool TopDown{false};
        int BitCount{0};
        int CompressionKind{-1};
        QVector<QRgb> Palette;
        int FrameTimeMs{100};
        QByteArray FrameIdSuffixes[2]; // "NNdb" and "NNdc" of the video stream
    };

    explicit AviClipDecoder(const QByteArray& bytes) : m_bytes(bytes) {}

    bool ReadChunk(int at, int end, Chunk& chunk) const;
    quint32 Word32(int at) const;
    quint16 Word16(int at) const;
    QByteArray ListType(const Chunk& list) const;

    void ReadHeaders(const Chunk& headerList);
    void ReadStream(const Chunk& streamList, int streamNumber);
    bool ReadBitmapFormat(const Chunk& format);
    void ReadFrames(const Chunk& movieList, AnimationClip& clip);
    void AppendFrame(const Chunk& chunk, AnimationClip& clip);

    bool DecodeUncompressed(const Chunk& chunk, QImage& canvas) const;
    bool DecodeRle8(const Chunk& chunk, QImage& canvas) const;
    QRgb PixelAt(const uchar* row, int x) const;
    QRgb PaletteColour(int index) const;
    int ImageLine(int bottomUpRow) const;

    const QByteArray& m_bytes;
    VideoFormat m_format;
    bool m_haveVideo{false};
    int m_microsecondsPerFrame{0};
    QImage m_canvas;
    qint64 m_pixels{0};
};
