#include "DescriptionAhead.h"

#include "browser/BrowserControl.h"
#include "extract/ItemPageReader.h"
#include "platform/QtCodePage.h"

#include <QTimer>

#include <utility>

DescriptionAhead::DescriptionAhead(BrowserControl& browser, const Timing& waits, QObject* parent)
    : QObject(parent), m_wait(browser, waits)
{
    connect(&m_wait, &HiddenPageWait::Reloading, this, &DescriptionAhead::Reloaded);
}

// The browser serves one description at a time: the claimed one is read to its end first. One
// that loads or was read ahead already is not loaded again. The load starts from the event loop:
// a start from within a hand-over comes while the wait still holds the page just read, and would
// throw that page away and make a new one instead of loading the next description in it.
void DescriptionAhead::Start(const std::string& address)
{
    const bool loadsAlready = !m_claimed && m_state != State::Idle && address == m_address;
    if (loadsAlready || address == m_pending)
        return;
    m_pending = address;
    if (!m_claimed || m_state != State::Loading)
        QTimer::singleShot(0, this, &DescriptionAhead::StartPending);
}

void DescriptionAhead::Load(const std::string& address)
{
    Abandon();
    m_address = address;
    m_state = State::Loading;
    m_started = Clock::now();
    m_wait.Load(
        QtCodePage::FromGbk(address),
        [this](const DocumentSnapshot& document) { return Take(document); },
        [this] { OnGaveUp(); });
}

bool DescriptionAhead::Claim(const std::string& address, Taken taken, GiveUp giveUp)
{
    if (m_state == State::Idle || m_claimed || address != m_address)
        return false;
    m_claimed = true;
    m_taken = std::move(taken);
    m_giveUp = std::move(giveUp);
    if (m_reloaded)
        emit Reloading();
    if (m_state != State::Loading)
        HandOver();
    return true;
}

void DescriptionAhead::Abandon()
{
    m_wait.Abandon();
    m_state = State::Idle;
    m_claimed = false;
    m_reloaded = false;
    m_pending.clear();
    m_taken = {};
    m_giveUp = {};
}

bool DescriptionAhead::Take(const DocumentSnapshot& document)
{
    std::string description;
    if (!ItemPageReader::ReadDescription(document.BodyHtml, document.BodyText, description))
        return false;
    m_description = std::move(description);
    m_loading = Clock::now() - m_started;
    m_state = State::Read;
    if (m_claimed)
        HandOver();
    return true;
}

void DescriptionAhead::OnGaveUp()
{
    m_state = State::GaveUp;
    if (m_claimed)
        HandOver();
}

void DescriptionAhead::Reloaded()
{
    if (m_claimed)
        emit Reloading();
    else
        m_reloaded = true;
}

// The taker may abandon this before it returns, the entry loading next with it.
void DescriptionAhead::HandOver()
{
    const State outcome = m_state;
    const Taken taken = std::exchange(m_taken, {});
    const GiveUp giveUp = std::exchange(m_giveUp, {});
    m_state = State::Idle;
    m_claimed = false;
    m_reloaded = false;
    if (outcome == State::Read) {
        m_spent += m_loading;
        taken(std::exchange(m_description, {}));
    } else {
        giveUp();
    }
    if (!m_pending.empty())
        QTimer::singleShot(0, this, &DescriptionAhead::StartPending);
}

void DescriptionAhead::StartPending()
{
    if (!m_pending.empty() && !m_claimed)
        Load(std::exchange(m_pending, {}));
}
