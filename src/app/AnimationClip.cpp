/*
 * Turns the bytes of a file into frames with delays, choosing by the leading bytes between the AVI
 * decoder and Qt's GIF reader. Either one fills a fresh clip, and that clip replaces the caller's
 * only once it holds at least one frame.
 */
#include "app/AnimationClip.h"

#include "app/AviClipDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// GIFs that give no delay, or one too short to see, are shown at the pace browsers use.
constexpr int ShortestGifDelayMs = 20;
constexpr int DefaultGifDelayMs = 100;

} // namespace

bool AnimationClip::Load(const QString& path, AnimationClip& clip)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    AnimationClip read;
    const bool decoded =
        AviClipDecoder::IsAvi(bytes) ? AviClipDecoder::Decode(bytes, read) : LoadGif(bytes, read);
    if (!decoded || read.Empty())
        return false;
    clip = std::move(read);
    return true;
}

bool AnimationClip::LoadGif(const QByteArray& bytes, AnimationClip& clip)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    qint64 pixels = 0;
    // The budget is tested before each read, so the frame that crosses it is still kept.
    while (reader.canRead() && pixels < AviClipDecoder::MostPixels) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        const int delay = reader.nextImageDelay();
        clip.Frames.append(frame);
        // A delay of 10 ms becomes 100, while 20 stays 20.
        clip.DelaysMs.append(delay < ShortestGifDelayMs ? DefaultGifDelayMs : delay);
        pixels += qint64(frame.width()) * frame.height();
    }
    return !clip.Empty();
}
