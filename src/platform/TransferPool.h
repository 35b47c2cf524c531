#pragma once

#include "CancelFlag.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The workers of the process: every page fetch and file download of the dialogs runs here, with a
// cancel flag of its own. Workers stay for the life of the pool and take jobs from a queue; a new
// worker is added only when every one is busy, so a job never waits behind another one. A thread
// that is already there keeps its memory and stack warm, which a list of pages read one after
// another feels on every page. One worker is there from the start, so that the first transfer does
// not wait for a thread to be made either.
//
// The pool is owned together with the network it serves (cookie jar, network context, market
// settings) and goes before them: when it ends it cancels its jobs and waits for them, so no job
// ever uses what is already gone.
class TransferPool
{
public:
    using Job = std::function<void(const CancelFlag&)>;

    // How long the end of the pool waits for cancelled jobs to return. A job looks at its flag at
    // least every tenth of a second, so this is only reached by a job that is stuck for good.
    static constexpr std::chrono::milliseconds StopWait{5000};

    TransferPool();
    ~TransferPool();
    TransferPool(const TransferPool&) = delete;
    TransferPool& operator=(const TransferPool&) = delete;

    // Runs job on a worker. The returned flag cancels it. After Stop nothing is started any more:
    // the job does not run and its flag comes back cancelled.
    std::shared_ptr<CancelFlag> Start(Job job);

    // Cancels every job, queued or running, and waits up to bound for all of them to return (a
    // queued job still runs, with its flag cancelled). True when none is left; the workers have
    // ended then.
    bool Stop(std::chrono::milliseconds bound);

    // Jobs that have not returned yet.
    int Running() const;

private:
    struct QueuedJob
    {
        Job Work;
        std::shared_ptr<CancelFlag> Cancel;
    };

    void Serve();

    mutable std::mutex m_lock;
    std::condition_variable m_queued;   // a job waits, or the pool ends
    std::condition_variable m_returned; // a job returned
    std::deque<QueuedJob> m_queue;
    std::vector<std::shared_ptr<CancelFlag>> m_underWay;
    std::vector<std::thread> m_workers;
    int m_idle{0};
    bool m_stopped{false};
};
