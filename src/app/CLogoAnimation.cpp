/*
 * Plays a clip with one single-shot timer: a tick moves on to the next frame, asks for a repaint
 * and restarts the timer with that frame's own delay. The control counts as playing while the
 * timer is active, and paintEvent() draws the frame m_frame points at. Close() stops the timer
 * before it empties the clip, so no tick meets a clip without frames.
 */
#include "app/CLogoAnimation.h"

#include <QPainter>

const QString CLogoAnimation::BuiltInClip = QStringLiteral(":/kelvo/logo.gif");

CLogoAnimation::CLogoAnimation(const QSize& size, QWidget* parent) : QWidget(parent)
{
    setFixedSize(size);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CLogoAnimation::ShowNextFrame);
}

bool CLogoAnimation::Open(const QString& path)
{
    Close();
    return AnimationClip::Load(path, m_clip);
}

void CLogoAnimation::OpenBuiltIn()
{
    Open(BuiltInClip);
}

void CLogoAnimation::Close()
{
    m_timer.stop();
    m_clip = AnimationClip();
    m_frame = 0;
    update();
}

void CLogoAnimation::Play()
{
    if (m_clip.Empty())
        return;
    m_frame = 0;
    update();
    m_timer.start(m_clip.DelaysMs.at(0));
}

void CLogoAnimation::Stop()
{
    m_timer.stop();
    m_frame = 0;
    update();
}

void CLogoAnimation::ShowNextFrame()
{
    // Wraps after the last frame: with three frames the index runs 0, 1, 2, 0.
    m_frame = (m_frame + 1) % m_clip.Frames.size();
    update();
    m_timer.start(m_clip.DelaysMs.at(m_frame));
}

void CLogoAnimation::paintEvent(QPaintEvent*)
{
    if (m_clip.Empty())
        return;
    const QImage& frame = m_clip.Frames.at(m_frame);
    QSize shown = frame.size();
    // Shrinks only: a 50x20 frame in a 25x25 control becomes 25x10, a 16x16 one keeps its size.
    if (shown.width() > width() || shown.height() > height())
        shown.scale(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), shown);
    target.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame);
}
