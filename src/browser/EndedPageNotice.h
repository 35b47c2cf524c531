#pragma once

#include <QWidget>

class QLabel;
class QUrl;

// What a browser window shows in place of its page once the process that ran the page has ended
// (it crashed, the system ended it, or the page did not answer a stop and was let go): a page of
// its own, in Chinese, that says so and names the address, over the whole of the web view, which
// would otherwise stay grey. It needs no web engine to show, so it shows even when no page process
// can start. "重新加载" asks for the page again.
class EndedPageNotice : public QWidget
{
    Q_OBJECT

public:
    enum class Reason
    {
        Crashed,
        Killed,
        NotAnswering,
    };

    // The notice covers view, whose child it is, and follows its size; it starts hidden.
    explicit EndedPageNotice(QWidget& view);

    void Show(Reason reason, const QUrl& address);

signals:
    void ReloadRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_reason;
    QLabel* m_address;
};
