#pragma once

#include "app/AnimationClip.h"

#include <QTimer>
#include <QWidget>

// The animation control at the right end of the address band (and in the about box): shows the
// first frame of its clip while stopped and plays the clip over and over while playing.
// Frames larger than the control are scaled down to fit it.
class CLogoAnimation : public QWidget
{
    Q_OBJECT

public:
    // The animation the application brings along.
    static const QString BuiltInClip;

    CLogoAnimation(const QSize& size, QWidget* parent = nullptr);

    // Opens the clip of the file (stopped, first frame shown). False, with no clip open, when the
    // file cannot be read as an animation.
    bool Open(const QString& path);
    void OpenBuiltIn();
    void Close();

    // Plays from the first frame to the last, repeating without end.
    void Play();
    // Stops and shows the first frame.
    void Stop();

    bool IsPlaying() const { return m_timer.isActive(); }
    bool HasClip() const { return !m_clip.Empty(); }
    int CurrentFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowNextFrame();

    AnimationClip m_clip;
    int m_frame{0};
    QTimer m_timer;
};
