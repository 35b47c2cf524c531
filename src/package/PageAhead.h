#pragma once

#include "flow/HiddenPageWait.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

class BrowserControl;
class Timing;

// A page of the batch entry after the current item, loaded in a hidden browser of its own while
// the item is on its way, and handed over when that entry's turn comes as if it had been loaded
// then: a watchdog's second try that happened before shows at the claim, and a page still
// loading is handed over when it has been read. What is handed over is what the owner's reader
// took from the document. Only one entry is loaded ahead; one that is started while the claimed
// one still loads waits until it has been read.
class PageAhead : public QObject
{
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;
    using GiveUp = std::function<void()>;

    // read: std::optional<Read>(const DocumentSnapshot&), what the owner takes from the document,
    // or nothing while the document is not ready yet (it is read again).
    template <typename Reader>
    PageAhead(BrowserControl& browser, const Timing& waits, Reader read, QObject* parent = nullptr)
        : PageAhead(browser, waits, Erased(std::move(read)), parent)
    {
    }

    // Loads the page at address ahead unless it loads already; one loaded for an entry that did
    // not come goes.
    void Start(const std::string& address);
    // taken(Read&) or giveUp(), now or once the page at address is read or given up. False when no
    // page of address loads ahead: the flow loads its own then.
    template <typename Read, typename Taken>
    bool Claim(const std::string& address, Taken taken, GiveUp giveUp)
    {
        return Take(
            address,
            [taken = std::move(taken)](const std::shared_ptr<void>& read) mutable {
                taken(*std::static_pointer_cast<Read>(read));
            },
            std::move(giveUp));
    }
    // What was read of the page at address when it has been read and no claim took it yet, else
    // null: to look at before its claim, never to keep.
    template <typename Read> const Read* Peek(const std::string& address) const
    {
        return static_cast<const Read*>(Unclaimed(address));
    }
    // The page loading ahead, claimed or not, is given up and nothing of it is handed over.
    void Abandon();

    // Time from the start of each load to its reading, of the pages claimed.
    Clock::duration Spent() const { return m_spent; }

signals:
    // The watchdog of the claimed page ran out and it is loaded a second time.
    void Reloading();
    // The page of address has been read before any claim took it: Peek shows what was read.
    void Arrived(const std::string& address);

private:
    using ErasedReader = std::function<std::shared_ptr<void>(const DocumentSnapshot&)>;
    enum class State
    {
        Idle,
        Loading,
        Read,
        GaveUp
    };

    template <typename Reader> static ErasedReader Erased(Reader read)
    {
        using Read = typename std::invoke_result_t<Reader&, const DocumentSnapshot&>::value_type;
        return [read = std::move(read)](const DocumentSnapshot& document) -> std::shared_ptr<void> {
            std::optional<Read> taken = read(document);
            if (!taken)
                return nullptr;
            return std::make_shared<Read>(std::move(*taken));
        };
    }

    PageAhead(BrowserControl& browser, const Timing& waits, ErasedReader read, QObject* parent);

    bool Take(const std::string& address, std::function<void(const std::shared_ptr<void>&)> taken,
              GiveUp giveUp);
    const void* Unclaimed(const std::string& address) const;
    void Load(const std::string& address);
    bool Read(const DocumentSnapshot& document);
    void OnGaveUp();
    void Reloaded();
    void HandOver();
    void StartPending();

    HiddenPageWait m_wait;
    ErasedReader m_read;
    State m_state{State::Idle};
    std::string m_address;
    std::string m_pending; // the entry after the claimed one, waiting for the browser
    std::shared_ptr<void> m_taken;
    bool m_claimed{false};
    bool m_reloaded{false};
    std::function<void(const std::shared_ptr<void>&)> m_takenBy;
    GiveUp m_giveUp;
    Clock::time_point m_started;
    Clock::duration m_loading{};
    Clock::duration m_spent{};
};
