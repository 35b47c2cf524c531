#pragma once

#include "flow/WorkerDispatch.h"
#include "platform/TransferPool.h"

#include <QObject>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Transfers started before a flow needs them, side by side, so that the flow finds their results
// waiting when its steps come to them one after another. Each transfer is known by a key (the
// address it fetches); the flow claims a result by its key when its step comes, and sees it then,
// on its own thread, exactly as if it had started the transfer at that moment: what the transfer
// showed of its attempts before it was claimed is shown at the claim, in the order it came, and
// what it shows afterwards as it comes.
//
// At most a given number run at once; the rest wait in the order they were started, a claimed one
// first. A result is handed over once. Abandoning cancels every transfer, and a result that no
// claim took (or that came in after the abandon) goes to the transfer's discard, on whichever
// thread sees it last, so that nothing it left behind (a file) outlives it.
class TransfersAhead : public QObject
{
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;
    using Progress = WorkerDispatch::Progress;

    TransfersAhead(TransferPool& pool, int maxRunning, QObject* parent = nullptr);
    ~TransfersAhead() override;

    // job: Result(const CancelFlag&, const Progress&), run on a worker; discard: void(Result&),
    // for a result nobody took. A key that is started already starts nothing.
    template <typename Job, typename Discard>
    void Start(const std::string& key, Job job, Discard discard)
    {
        using Result = std::invoke_result_t<Job&, const CancelFlag&, const Progress&>;
        auto result = std::make_shared<Result>();
        Enqueue(
            key,
            [job = std::move(job), result](const CancelFlag& cancel,
                                           const Progress& progress) mutable {
                *result = job(cancel, progress);
            },
            [discard = std::move(discard), result]() mutable { discard(*result); }, result);
    }

    // done: void(Result&), run on this thread once the transfer of key has ended (never within
    // this call). False when no transfer of key waits to be claimed: the flow runs its own then.
    template <typename Result, typename Done> bool Claim(const std::string& key, Done done)
    {
        return Take(key, [done = std::move(done)](const std::shared_ptr<void>& result) mutable {
            done(*std::static_pointer_cast<Result>(result));
        });
    }

    // The result of key when its transfer has ended and no claim took it yet, else null: to look
    // at before its claim, never to keep.
    template <typename Result> const Result* Peek(const std::string& key) const
    {
        return static_cast<const Result*>(Finished(key));
    }

    // Every transfer is cancelled; none of their results will be handed over.
    void Abandon();
    // The same for the transfers not claimed yet; the claimed ones go on.
    void AbandonUnclaimed();
    // The same for the transfers not claimed yet whose key is none of keys.
    void AbandonUnclaimedBut(const std::vector<std::string>& keys);
    // Transfers started and not claimed yet.
    int Unclaimed() const;

    // Time spent in the transfers whose results were handed over, each counted in full.
    Clock::duration Spent() const { return m_spent; }

signals:
    // The transfer of key has ended before any claim took it: Peek shows its result.
    void Arrived(const std::string& key);

private:
    struct Transfer;
    struct Mailbox;

    void Enqueue(const std::string& key,
                 std::function<void(const CancelFlag&, const Progress&)> job,
                 std::function<void()> discard, std::shared_ptr<void> result);
    bool Take(const std::string& key, std::function<void(const std::shared_ptr<void>&)> done);
    const void* Finished(const std::string& key) const;
    void StartWaiting();
    void Launch(const std::shared_ptr<Transfer>& transfer);
    void Show(const std::shared_ptr<Transfer>& transfer, std::function<void()> show);
    void Ended(const std::shared_ptr<Transfer>& transfer, Clock::duration elapsed);
    void HandOver(const std::shared_ptr<Transfer>& transfer);
    void Forget(const std::shared_ptr<Transfer>& transfer);
    void Drop(const std::function<bool(const Transfer&)>& dropped);
    int RunningCount() const;

    TransferPool& m_pool;
    const int m_maxRunning;
    std::shared_ptr<Mailbox> m_mailbox;
    std::deque<std::shared_ptr<Transfer>> m_transfers; // in the order they run and are claimed
    Clock::duration m_spent{};
};
