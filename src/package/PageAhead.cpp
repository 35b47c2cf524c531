#include "PageAhead.h"

#include "browser/BrowserControl.h"
#include "platform/QtCodePage.h"

#include <QTimer>

#include <utility>

PageAhead::PageAhead(BrowserControl& browser, const Timing& waits, ErasedReader read,
                     QObject* parent)
    : QObject(parent), m_wait(browser, waits), m_read(std::move(read))
{
    connect(&m_wait, &HiddenPageWait::Reloading, this, &PageAhead::Reloaded);
}

// The browser serves one page at a time: the claimed one is read to its end first. One that
// loads or was read ahead already is not loaded again. The load starts from the event loop: a
// start from within a hand-over comes while the wait still holds the page just read, and would
// throw that page away and make a new one instead of loading the next page in it.
void PageAhead::Start(const std::string& address)
{
    const bool loadsAlready = !m_claimed && m_state != State::Idle && address == m_address;
    if (loadsAlready || address == m_pending)
        return;
    m_pending = address;
    if (!m_claimed || m_state != State::Loading)
        QTimer::singleShot(0, this, &PageAhead::StartPending);
}

void PageAhead::Load(const std::string& address)
{
    Abandon();
    m_address = address;
    m_state = State::Loading;
    m_started = Clock::now();
    m_wait.Load(
        QtCodePage::FromGbk(address),
        [this](const DocumentSnapshot& document) { return Read(document); },
        [this] { OnGaveUp(); });
}

bool PageAhead::Take(const std::string& address,
                     std::function<void(const std::shared_ptr<void>&)> taken, GiveUp giveUp)
{
    if (m_state == State::Idle || m_claimed || address != m_address)
        return false;
    m_claimed = true;
    m_takenBy = std::move(taken);
    m_giveUp = std::move(giveUp);
    if (m_reloaded)
        emit Reloading();
    if (m_state != State::Loading)
        HandOver();
    return true;
}

const void* PageAhead::Unclaimed(const std::string& address) const
{
    const bool read = m_state == State::Read && !m_claimed && address == m_address;
    return read ? m_taken.get() : nullptr;
}

void PageAhead::Abandon()
{
    m_wait.Abandon();
    m_state = State::Idle;
    m_claimed = false;
    m_reloaded = false;
    m_pending.clear();
    m_taken.reset();
    m_takenBy = {};
    m_giveUp = {};
}

bool PageAhead::Read(const DocumentSnapshot& document)
{
    std::shared_ptr<void> taken = m_read(document);
    if (!taken)
        return false;
    m_taken = std::move(taken);
    m_loading = Clock::now() - m_started;
    m_state = State::Read;
    if (m_claimed)
        HandOver();
    else
        emit Arrived(m_address);
    return true;
}

void PageAhead::OnGaveUp()
{
    m_state = State::GaveUp;
    if (m_claimed)
        HandOver();
}

void PageAhead::Reloaded()
{
    if (m_claimed)
        emit Reloading();
    else
        m_reloaded = true;
}

// The taker may abandon this before it returns, the entry loading next with it.
void PageAhead::HandOver()
{
    const State outcome = m_state;
    const auto takenBy = std::exchange(m_takenBy, {});
    const GiveUp giveUp = std::exchange(m_giveUp, {});
    const std::shared_ptr<void> taken = std::exchange(m_taken, {});
    m_state = State::Idle;
    m_claimed = false;
    m_reloaded = false;
    if (outcome == State::Read) {
        m_spent += m_loading;
        takenBy(taken);
    } else {
        giveUp();
    }
    if (!m_pending.empty())
        QTimer::singleShot(0, this, &PageAhead::StartPending);
}

void PageAhead::StartPending()
{
    if (!m_pending.empty() && !m_claimed)
        Load(std::exchange(m_pending, {}));
}
