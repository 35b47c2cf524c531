#pragma once

#include "platform/TransferPool.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

// Runs a flow's transfers on the transfer pool, one at a time, and hands each result back on the
// flow's own thread. A job works only on the values it was given and on its own result; the flow
// sees that result in done, or never: starting the next job, abandoning the current one or the
// end of the dispatch cancels the job, and whatever it still brings is dropped. While it runs, a
// job may hand the flow's thread something to show (its attempts); that is dropped alike.
class WorkerDispatch : public QObject
{
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    // Called by a job on its worker: show runs here, on the flow's thread, unless the job has been
    // abandoned by then.
    using Progress = std::function<void(std::function<void()> show)>;

    explicit WorkerDispatch(TransferPool& pool, QObject* parent = nullptr);
    ~WorkerDispatch() override;

    // job: Result(const CancelFlag&) or Result(const CancelFlag&, const Progress&), run on a
    // worker; done: void(Result&), run here afterwards.
    template <typename Job, typename Done> void Run(Job job, Done done)
    {
        if constexpr (std::is_invocable_v<Job&, const CancelFlag&>)
            Run([job = std::move(job)](const CancelFlag& cancel,
                                       const Progress&) mutable { return job(cancel); },
                std::move(done));
        else {
            using Result = std::invoke_result_t<Job&, const CancelFlag&, const Progress&>;
            auto result = std::make_shared<Result>();
            Launch([job = std::move(job),
                    result](const CancelFlag& cancel,
                            const Progress& progress) mutable { *result = job(cancel, progress); },
                   [done = std::move(done), result] { done(*result); });
        }
    }

    // The job under way is cancelled and its result will not be handed over.
    void Abandon();
    bool Busy() const { return m_cancel != nullptr; }

    // Time spent in the jobs whose results were handed over.
    Clock::duration Spent() const { return m_spent; }

private:
    // Where a finished job posts its result: the dispatch while it lives, nothing afterwards.
    struct Mailbox
    {
        std::mutex Lock;
        WorkerDispatch* Owner{nullptr};
    };

    void Launch(std::function<void(const CancelFlag&, const Progress&)> job,
                std::function<void()> deliver);
    // Runs action on the dispatch's thread while the dispatch lives.
    static void Post(const std::shared_ptr<Mailbox>& mailbox,
                     std::function<void(WorkerDispatch&)> action);
    bool IsCurrent(unsigned serial) const { return serial == m_serial && m_cancel; }
    void Deliver(unsigned serial, Clock::duration elapsed, const std::function<void()>& deliver);

    TransferPool& m_pool;
    std::shared_ptr<Mailbox> m_mailbox;
    std::shared_ptr<CancelFlag> m_cancel;
    unsigned m_serial{0};
    Clock::duration m_spent{};
};
