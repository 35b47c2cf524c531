#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

class BrowserControl;
class Timing;
struct DocumentSnapshot;

// Loads an address in a hidden browser and waits for the document a flow needs. The document is
// read when the browser reports it complete, and read again every 250 ms while the taker says it
// is not ready yet (a page's own script may still be writing it). A watchdog reloads the page
// once; when it runs out a second time the wait gives up. A page that grew past what a hidden view
// holds is given up at once: loading it again would bring the same. A page given up or abandoned
// while it is still waited for is discarded, so that nothing of it goes on costing memory or time
// while the next pages load. Reads that arrive after the wait was abandoned or started anew are
// dropped, and the browser's own error page is never handed over.
// Each read has a deadline of one interval: a read that a navigation swallows (a page that
// forwards itself by script) never answers, so one that has not answered by then counts as no
// document and the page is read again.
class HiddenPageWait : public QObject
{
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;
    // Takes the document when it is what the flow waits for and returns true; false: read again.
    using Take = std::function<bool(const DocumentSnapshot&)>;
    using GiveUp = std::function<void()>;

    static constexpr std::chrono::milliseconds WatchdogWait{8000}; // timer 123
    static constexpr std::chrono::milliseconds RecheckWait{250};

    HiddenPageWait(BrowserControl& browser, const Timing& waits, QObject* parent = nullptr);

    void Load(const QString& address, Take take, GiveUp giveUp);
    // Loads the address and reads it every interval, from the start and without a watchdog,
    // until the taker takes it or the wait is abandoned: for a page that may take its time.
    void Poll(const QString& address, std::chrono::milliseconds interval, Take take);
    // Reads the page the browser shows every interval, loading nothing, until the taker takes it
    // or the wait is abandoned: for a page that the page's own script replaces by the next one.
    void Watch(std::chrono::milliseconds interval, Take take);
    // Discards the page still waited for and drops whatever of it is still on its way.
    void Abandon();
    bool Waiting() const { return m_waiting; }

    // Time from the start of each load to the reading that was taken.
    Clock::duration Spent() const { return m_spent; }

signals:
    // The watchdog ran out and the page is loaded a second time.
    void Reloading();

private:
    void Start(const QString& address, Take take);
    void Begin(Take take);
    void OnDocumentComplete();
    void OnWatchdog();
    void GiveUpPage();
    void Read();
    void OnReadDeadline();
    void Offer(const DocumentSnapshot& document);
    void Finish();

    BrowserControl& m_browser;
    const Timing& m_waits;
    QTimer m_watchdog;
    QTimer m_recheck;
    QTimer m_readDeadline;
    QString m_address;
    Take m_take;
    GiveUp m_giveUp;
    bool m_waiting{false};
    bool m_reloaded{false};
    std::chrono::milliseconds m_recheckWait{RecheckWait};
    unsigned m_serial{0};
    Clock::time_point m_started;
    Clock::duration m_spent{};
};
