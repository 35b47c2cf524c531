#include "HiddenPageWait.h"

#include "browser/BrowserControl.h"
#include "platform/Timing.h"

#include <QPointer>

namespace {

// A page the browser could not load shows the browser's own error page, under an address of its
// own: that page is never the one waited for.
bool IsWebAddress(const std::string& address)
{
    return address.rfind("http", 0) == 0;
}

} // namespace

HiddenPageWait::HiddenPageWait(BrowserControl& browser, const Timing& waits, QObject* parent)
    : QObject(parent), m_browser(browser), m_waits(waits)
{
    m_watchdog.setSingleShot(true);
    m_recheck.setSingleShot(true);
    m_readDeadline.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &HiddenPageWait::OnWatchdog);
    connect(&m_recheck, &QTimer::timeout, this, &HiddenPageWait::Read);
    connect(&m_readDeadline, &QTimer::timeout, this, &HiddenPageWait::OnReadDeadline);
    connect(&m_browser, &BrowserControl::DocumentComplete, this,
            &HiddenPageWait::OnDocumentComplete);
}

void HiddenPageWait::Load(const QString& address, Take take, GiveUp giveUp)
{
    m_recheckWait = RecheckWait;
    m_giveUp = std::move(giveUp);
    Start(address, std::move(take));
    m_watchdog.start(m_waits.Interval(WatchdogWait));
}

void HiddenPageWait::Poll(const QString& address, std::chrono::milliseconds interval, Take take)
{
    m_recheckWait = interval;
    m_giveUp = {};
    Start(address, std::move(take));
    m_recheck.start(m_waits.Interval(m_recheckWait));
}

// The page's own loading goes on: only the earlier wait ends, the browser is not stopped.
void HiddenPageWait::Watch(std::chrono::milliseconds interval, Take take)
{
    Finish();
    m_recheckWait = interval;
    m_giveUp = {};
    Begin(std::move(take));
    m_recheck.start(m_waits.Interval(m_recheckWait));
}

void HiddenPageWait::Start(const QString& address, Take take)
{
    Abandon();
    m_address = address;
    Begin(std::move(take));
    m_browser.Navigate(address);
}

void HiddenPageWait::Begin(Take take)
{
    m_take = std::move(take);
    m_waiting = true;
    m_reloaded = false;
    m_started = Clock::now();
}

void HiddenPageWait::Abandon()
{
    if (m_waiting)
        m_browser.Discard();
    Finish();
}

void HiddenPageWait::OnDocumentComplete()
{
    if (m_waiting)
        Read();
}

// The first time out reloads the page; the second gives the page up.
void HiddenPageWait::OnWatchdog()
{
    if (!m_waiting)
        return;
    if (m_reloaded) {
        GiveUpPage();
        return;
    }
    m_reloaded = true;
    emit Reloading();
    m_browser.Navigate(m_address);
    m_watchdog.start(m_waits.Interval(WatchdogWait));
}

void HiddenPageWait::GiveUpPage()
{
    const GiveUp giveUp = m_giveUp;
    Abandon();
    giveUp();
}

void HiddenPageWait::Read()
{
    if (!m_waiting)
        return;
    QPointer<HiddenPageWait> self(this);
    const unsigned serial = m_serial;
    m_readDeadline.start(m_waits.Interval(m_recheckWait));
    m_browser.ReadDocument([self, serial](const DocumentSnapshot& document) {
        if (!self || !self->m_waiting || self->m_serial != serial)
            return;
        self->m_readDeadline.stop();
        self->Offer(document);
    });
}

// The read has not answered within its interval: no document yet, and the page is read again. A
// read that answers after all is still taken while the wait is the same one; a read that a
// navigation swallowed never does.
void HiddenPageWait::OnReadDeadline()
{
    Read();
}

// The taker may go on to the next step, or start this wait anew, before it returns; only a wait
// that is still the same one is ended or read again afterwards. A wait without a give-up leaves
// a page too large to its taker, which sees no document in it.
void HiddenPageWait::Offer(const DocumentSnapshot& document)
{
    if (document.TooLarge && m_giveUp) {
        GiveUpPage();
        return;
    }
    if (!IsWebAddress(document.Address)) {
        m_recheck.start(m_waits.Interval(m_recheckWait));
        return;
    }
    const unsigned serial = m_serial;
    const Clock::duration loading = Clock::now() - m_started;
    const Take take = m_take;
    const bool taken = take(document);
    if (taken)
        m_spent += loading;
    if (serial != m_serial)
        return;
    if (!taken) {
        m_recheck.start(m_waits.Interval(m_recheckWait));
        return;
    }
    Finish();
}

void HiddenPageWait::Finish()
{
    ++m_serial;
    m_waiting = false;
    m_watchdog.stop();
    m_recheck.stop();
    m_readDeadline.stop();
}
