#pragma once

#include <QLabel>

// A label that shows its text as it is, never as markup, wrapped at the label's width: for words
// that come from a page or a server.
inline QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}
