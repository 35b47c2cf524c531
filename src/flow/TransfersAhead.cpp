/*
 * Runs keyed jobs on the pool and keeps their results until the flow claims them. Enqueue lists a
 * transfer, StartWaiting launches it when a place is free, and the worker reports back through the
 * mailbox to Show and Ended on the flow's thread. A claim and the end of the job may come in
 * either order; whichever is second leads to HandOver. The list and most of a transfer's state
 * belong to the flow's thread, while Lock guards the two marks that settle who discards an
 * abandoned result.
 */
#include "TransfersAhead.h"

#include <algorithm>
#include <mutex>
#include <vector>

// The closures posted by the worker share ownership of this, so it outlives its place in the list
// and a late message can still read Abandoned.
struct TransfersAhead::Transfer
{
    std::string Key;
    std::function<void(const CancelFlag&, const Progress&)> Job;
    std::function<void()> Discard;
    std::shared_ptr<void> Result;
    // Set on the flow's thread only.
    std::function<void(const std::shared_ptr<void>&)> Done;
    std::vector<std::function<void()>> Unshown; // what it showed before it was claimed
    std::shared_ptr<CancelFlag> Cancel;         // once it runs
    bool Claimed{false};
    bool Finished{false};
    Clock::duration Elapsed{};
    // Between the worker and the flow's thread: whoever sees the other's mark last discards.
    std::mutex Lock;
    bool Returned{false};
    bool Abandoned{false};
};

// Where a transfer posts to the flow's thread: the transfers while they live, nothing afterwards.
struct TransfersAhead::Mailbox
{
    std::mutex Lock;
    TransfersAhead* Owner{nullptr};

    void Post(std::function<void(TransfersAhead&)> action)
    {
        // Held until the message is queued, so the destructor cannot clear Owner and let the
        // object go halfway through a post. Messages still queued when the owner is destroyed are
        // removed by Qt with it.
        std::lock_guard<std::mutex> lock(Lock);
        if (!Owner)
            return;
        QMetaObject::invokeMethod(
            Owner, [owner = Owner, action = std::move(action)] { action(*owner); },
            Qt::QueuedConnection);
    }
};

TransfersAhead::TransfersAhead(TransferPool& pool, int maxRunning, QObject* parent)
    : QObject(parent), m_pool(pool), m_maxRunning(std::max(1, maxRunning)),
      m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->Owner = this;
}

TransfersAhead::~TransfersAhead()
{
    Abandon();
    std::lock_guard<std::mutex> lock(m_mailbox->Lock);
    m_mailbox->Owner = nullptr;
}

void TransfersAhead::Enqueue(const std::string& key,
                             std::function<void(const CancelFlag&, const Progress&)> job,
                             std::function<void()> discard, std::shared_ptr<void> result)
{
    // Claimed transfers count too: a key is free again only once its result is handed over or the
    // transfer is dropped.
    const bool started = std::any_of(m_transfers.begin(), m_transfers.end(),
                                     [&](const auto& transfer) { return transfer->Key == key; });
    if (started)
        return;
    auto transfer = std::make_shared<Transfer>();
    transfer->Key = key;
    transfer->Job = std::move(job);
    transfer->Discard = std::move(discard);
    transfer->Result = std::move(result);
    m_transfers.push_back(std::move(transfer));
    StartWaiting();
}

bool TransfersAhead::Take(const std::string& key,
                          std::function<void(const std::shared_ptr<void>&)> done)
{
    const auto found =
        std::find_if(m_transfers.begin(), m_transfers.end(), [&](const auto& transfer) {
            return transfer->Key == key && !transfer->Claimed;
        });
    if (found == m_transfers.end())
        return false;
    const std::shared_ptr<Transfer> transfer = *found;
    // Marked before the held-back attempts are shown. Attempts still queued for this thread then
    // find the claim and are shown directly, after the older ones.
    transfer->Claimed = true;
    transfer->Done = std::move(done);
    for (const auto& show : transfer->Unshown)
        show();
    transfer->Unshown.clear();
    // Even a finished result goes through the event loop, so the caller's step completes before
    // done runs. The flow may abandon the transfer in between, hence the second look at Abandoned.
    if (transfer->Finished)
        m_mailbox->Post([transfer](TransfersAhead& ahead) {
            if (!transfer->Abandoned)
                ahead.HandOver(transfer);
        });
    else
        StartWaiting();
    return true;
}

const void* TransfersAhead::Finished(const std::string& key) const
{
    const auto found =
        std::find_if(m_transfers.begin(), m_transfers.end(), [&](const auto& transfer) {
            return transfer->Key == key && transfer->Finished && !transfer->Claimed;
        });
    return found == m_transfers.end() ? nullptr : (*found)->Result.get();
}

// Claimed transfers that wait go first, then the others in the order they were started.
void TransfersAhead::StartWaiting()
{
    // With a limit of two, A and B running and C and D waiting, a claim on D lets it start before
    // C when A ends. Cancel is set at launch, so a null one marks a transfer that still waits.
    for (const bool claimed : {true, false})
        for (const auto& transfer : m_transfers)
            if (RunningCount() < m_maxRunning && !transfer->Cancel && transfer->Claimed == claimed)
                Launch(transfer);
}

int TransfersAhead::RunningCount() const
{
    return static_cast<int>(
        std::count_if(m_transfers.begin(), m_transfers.end(), [](const auto& transfer) {
            return transfer->Cancel && !transfer->Finished;
        }));
}

int TransfersAhead::Unclaimed() const
{
    return static_cast<int>(std::count_if(m_transfers.begin(), m_transfers.end(),
                                          [](const auto& transfer) { return !transfer->Claimed; }));
}

void TransfersAhead::Launch(const std::shared_ptr<Transfer>& transfer)
{
    // The job is given its own flag by the pool; the copy stored here serves Drop and marks the
    // transfer as launched.
    transfer->Cancel = m_pool.Start([transfer, mailbox = m_mailbox](const CancelFlag& cancel) {
        const auto begin = Clock::now();
        transfer->Job(cancel, [&mailbox, &transfer](std::function<void()> show) {
            mailbox->Post([transfer, show = std::move(show)](TransfersAhead& ahead) {
                ahead.Show(transfer, show);
            });
        });
        const auto elapsed = Clock::now() - begin;
        {
            // Returned is set and Abandoned read under one lock, and Drop does the reverse under
            // the same lock. If the worker gets there first, Drop discards; if Drop does, the
            // worker discards, so the result is discarded once and not while the job still writes
            // it.
            std::lock_guard<std::mutex> lock(transfer->Lock);
            transfer->Returned = true;
            if (transfer->Abandoned) {
                transfer->Discard();
                return;
            }
        }
        mailbox->Post(
            [transfer, elapsed](TransfersAhead& ahead) { ahead.Ended(transfer, elapsed); });
    });
}

void TransfersAhead::Show(const std::shared_ptr<Transfer>& transfer, std::function<void()> show)
{
    if (transfer->Abandoned)
        return;
    if (transfer->Claimed)
        show();
    else
        transfer->Unshown.push_back(std::move(show));
}

void TransfersAhead::Ended(const std::shared_ptr<Transfer>& transfer, Clock::duration elapsed)
{
    if (transfer->Abandoned)
        return;
    // Set before StartWaiting, because RunningCount goes by it to free this transfer's place.
    transfer->Finished = true;
    transfer->Elapsed = elapsed;
    if (transfer->Claimed)
        HandOver(transfer);
    // Comes after the handover, so that transfers started or claimed from within done are
    // considered as well.
    StartWaiting();
    if (!transfer->Claimed)
        emit Arrived(transfer->Key);
}

void TransfersAhead::HandOver(const std::shared_ptr<Transfer>& transfer)
{
    // Forgotten before done runs, so the flow may start the same key again from there, and an
    // abandon from there does not discard the result being used.
    Forget(transfer);
    m_spent += transfer->Elapsed;
    transfer->Done(transfer->Result);
}

void TransfersAhead::Forget(const std::shared_ptr<Transfer>& transfer)
{
    m_transfers.erase(std::remove(m_transfers.begin(), m_transfers.end(), transfer),
                      m_transfers.end());
}

void TransfersAhead::Abandon()
{
    Drop([](const Transfer&) { return true; });
}

void TransfersAhead::AbandonUnclaimed()
{
    // With no keys to spare, every unclaimed transfer matches.
    AbandonUnclaimedBut({});
}

void TransfersAhead::AbandonUnclaimedBut(const std::vector<std::string>& keys)
{
    Drop([&keys](const Transfer& transfer) {
        return !transfer.Claimed && std::find(keys.begin(), keys.end(), transfer.Key) == keys.end();
    });
    // A claimed transfer that waited for a worker may run now.
    StartWaiting();
}

void TransfersAhead::Drop(const std::function<bool(const Transfer&)>& dropped)
{
    // Taken out first: a discard may not find itself in the list it is called from.
    std::deque<std::shared_ptr<Transfer>> abandoned;
    std::deque<std::shared_ptr<Transfer>> kept;
    for (auto& transfer : m_transfers)
        (dropped(*transfer) ? abandoned : kept).push_back(std::move(transfer));
    m_transfers.swap(kept);
    for (const auto& transfer : abandoned) {
        // Cancelling only asks the job to stop. A job that is still running discards its own
        // result when it returns; one that was never launched has neither flag nor result to deal
        // with.
        if (transfer->Cancel)
            transfer->Cancel->Cancel();
        std::lock_guard<std::mutex> lock(transfer->Lock);
        transfer->Abandoned = true;
        if (transfer->Returned)
            transfer->Discard();
    }
}
