#pragma once

#include "CancelFlag.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

// The workers of the process: every page fetch and file download of the dialogs runs here, on a
// thread of its own, with a cancel flag of its own. The pool is owned together with the network
// it serves (cookie jar, network context, market settings) and goes before them: when it ends it
// cancels its jobs and waits for them, so no job ever uses what is already gone.
class TransferPool
{
public:
    using Job = std::function<void(const CancelFlag&)>;

    // How long the end of the pool waits for cancelled jobs to return. A job looks at its flag at
    // least every tenth of a second, so this is only reached by a job that is stuck for good.
    static constexpr std::chrono::milliseconds StopWait{5000};

    TransferPool() = default;
    ~TransferPool();
    TransferPool(const TransferPool&) = delete;
    TransferPool& operator=(const TransferPool&) = delete;

    // Runs job on a worker. The returned flag cancels it. After Stop nothing is started any more:
    // the job does not run and its flag comes back cancelled.
    std::shared_ptr<CancelFlag> Start(Job job);

    // Cancels every job and waits up to bound for all of them to return. True when none is left.
    bool Stop(std::chrono::milliseconds bound);

    // Jobs that have not returned yet.
    int Running() const;

private:
    struct Worker
    {
        std::thread Thread;
        std::shared_ptr<CancelFlag> Cancel;
        bool Returned{false};
    };

    void JoinReturned();

    mutable std::mutex m_lock;
    std::condition_variable m_returned;
    std::list<Worker> m_workers;
    bool m_stopped{false};
};
