#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QWebEngineFindTextResult;
class QWebEngineView;

// The find bar under a browser window's page. It finds the text in the page as it is typed,
// steps to the next match (Enter, F3, "下一个") or the one before (Shift+Enter, Shift+F3,
// "上一个"), tells which match is selected of how many ("第N个,共M个"), and Esc closes it and
// takes the highlighting off the page. F3 works from the page as well, while the window has the
// keyboard.
class CFindBar : public QWidget
{
    Q_OBJECT

public:
    // The bar belongs to window, the browser window whose page view shows.
    CFindBar(QWebEngineView& view, QWidget& window);

    // Shows the bar with the keyboard in its field, all of its text selected, and finds that
    // text again.
    void Open();
    void Close();
    void FindNext();
    void FindPrevious();

    QString Text() const;
    // "第N个,共M个" for the last search; empty while there is nothing to find.
    QString CountText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Direction
    {
        Forward,
        Backward,
    };

    void Find(Direction direction);
    void ShowCount(const QWebEngineFindTextResult& result);
    void HandleKey(int key, Qt::KeyboardModifiers modifiers);

    QWebEngineView& m_view;
    QLineEdit* m_text;
    QLabel* m_count;
};
