/*
 * Keeps the full text apart from the shown one and works out the shown one again after a new text,
 * a resize or a font change.
 */
#include "ElidedLine.h"

#include <QEvent>
#include <QFontMetrics>

ElidedLine::ElidedLine(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // The line takes the width it is given; a long text never asks for more.
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLine::SetFullText(const QString& text)
{
    m_fullText = text;
    Fit();
}

void ElidedLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Fit();
}

void ElidedLine::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Fit();
}

// Starts from m_fullText, not from the label's text, so a widened line gets its cut characters
// back.
void ElidedLine::Fit()
{
    const QString shown =
        fontMetrics().elidedText(m_fullText, Qt::ElideRight, contentsRect().width());
    setText(shown);
    setToolTip(shown == m_fullText ? QString() : m_fullText);
}
