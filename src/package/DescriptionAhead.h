#pragma once

#include "flow/HiddenPageWait.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <string>

class BrowserControl;
class Timing;

// The description of the batch entry after the current item, loaded in a hidden browser of its
// own while the item's pictures come, and handed over when that entry's turn comes as if it had
// been loaded then: a watchdog's second try that happened before shows at the claim, and a
// description still loading is handed over when it has been read. Only one entry is loaded
// ahead; one that is started while the claimed one still loads waits until it has been read.
class DescriptionAhead : public QObject
{
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;
    // The description as the page reader took it from the document.
    using Taken = std::function<void(const std::string& description)>;
    using GiveUp = std::function<void()>;

    DescriptionAhead(BrowserControl& browser, const Timing& waits, QObject* parent = nullptr);

    // Loads the description at address ahead unless it loads already; one loaded for an entry
    // that did not come goes.
    void Start(const std::string& address);
    // taken(description) or giveUp(), now or once the description at address is read or given
    // up. False when no description of address loads ahead: the flow loads its own then.
    bool Claim(const std::string& address, Taken taken, GiveUp giveUp);
    // The description loading ahead, claimed or not, is given up and nothing of it is handed over.
    void Abandon();

    // Time from the start of each load to its reading, of the descriptions claimed.
    Clock::duration Spent() const { return m_spent; }

signals:
    // The watchdog of the claimed description ran out and it is loaded a second time.
    void Reloading();

private:
    enum class State
    {
        Idle,
        Loading,
        Read,
        GaveUp
    };

    void Load(const std::string& address);
    bool Take(const DocumentSnapshot& document);
    void OnGaveUp();
    void Reloaded();
    void HandOver();
    void StartPending();

    HiddenPageWait m_wait;
    State m_state{State::Idle};
    std::string m_address;
    std::string m_pending; // the entry after the claimed one, waiting for the browser
    std::string m_description;
    bool m_claimed{false};
    bool m_reloaded{false};
    Taken m_taken;
    GiveUp m_giveUp;
    Clock::time_point m_started;
    Clock::duration m_loading{};
    Clock::duration m_spent{};
};
