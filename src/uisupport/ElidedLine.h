#pragma once

#include <QLabel>

// A one-line label for a status text that may be longer than the line: a text that does not fit
// is shortened between characters and ends in "…", and then the full text is the line's tool tip.
// The text is shown as it is, never as markup.
class ElidedLine : public QLabel
{
public:
    explicit ElidedLine(QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    const QString& FullText() const { return m_fullText; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Fit();

    QString m_fullText;
};
