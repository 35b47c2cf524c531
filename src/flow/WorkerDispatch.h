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
// end of the dispatch cancels the job, and whatever it still brings is dropped.
class WorkerDispatch : public QObject
{
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    explicit WorkerDispatch(TransferPool& pool, QObject* parent = nullptr);
    ~WorkerDispatch() override;

    // job: Result(const CancelFlag&), run on a worker; done: void(Result&), run here afterwards.
    template <typename Job, typename Done> void Run(Job job, Done done)
    {
        using Result = std::invoke_result_t<Job&, const CancelFlag&>;
        auto result = std::make_shared<Result>();
        Launch([job = std::move(job), result](const CancelFlag& cancel) { *result = job(cancel); },
               [done = std::move(done), result] { done(*result); });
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

    void Launch(std::function<void(const CancelFlag&)> job, std::function<void()> deliver);
    void Deliver(unsigned serial, Clock::duration elapsed, const std::function<void()>& deliver);

    TransferPool& m_pool;
    std::shared_ptr<Mailbox> m_mailbox;
    std::shared_ptr<CancelFlag> m_cancel;
    unsigned m_serial{0};
    Clock::duration m_spent{};
};
