#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The frames of a logo animation and how long each one stays, read from an AVI clip
// (uncompressed or RLE8, what the platform's animation control plays) or an animated GIF.
struct AnimationClip
{
    QList<QImage> Frames;
    QList<int> DelaysMs; // one for each frame

    bool Empty() const { return Frames.isEmpty(); }

    // Reads the file at path (a Qt resource path works as well). False, with clip untouched,
    // when the file cannot be read or is neither kind of animation.
    static bool Load(const QString& path, AnimationClip& clip);

private:
    static bool LoadGif(const QByteArray& bytes, AnimationClip& clip);
};
