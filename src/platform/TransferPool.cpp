#include "TransferPool.h"

#include <cstdio>
#include <cstdlib>

TransferPool::~TransferPool()
{
    if (Stop(StopWait))
        return;
    // A job that is still running would use the network objects that are destroyed after the
    // pool; ending the process here is the only way it cannot.
    std::fprintf(stderr, "transfers did not stop in time; ending at once\n");
    std::_Exit(EXIT_FAILURE);
}

std::shared_ptr<CancelFlag> TransferPool::Start(Job job)
{
    auto cancel = std::make_shared<CancelFlag>();
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_stopped) {
        cancel->Cancel();
        return cancel;
    }
    JoinReturned();
    Worker& worker = m_workers.emplace_back();
    worker.Cancel = cancel;
    worker.Thread = std::thread([this, &worker, job = std::move(job)] {
        job(*worker.Cancel);
        std::lock_guard<std::mutex> done(m_lock);
        worker.Returned = true;
        m_returned.notify_all();
    });
    return cancel;
}

bool TransferPool::Stop(std::chrono::milliseconds bound)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_stopped = true;
    for (Worker& worker : m_workers)
        worker.Cancel->Cancel();
    const bool allReturned = m_returned.wait_for(lock, bound, [this] {
        for (const Worker& worker : m_workers)
            if (!worker.Returned)
                return false;
        return true;
    });
    JoinReturned();
    return allReturned;
}

int TransferPool::Running() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    int running = 0;
    for (const Worker& worker : m_workers)
        running += !worker.Returned;
    return running;
}

// A worker that has returned has only its last few instructions left; joining it is immediate.
void TransferPool::JoinReturned()
{
    for (auto at = m_workers.begin(); at != m_workers.end();) {
        if (!at->Returned) {
            ++at;
            continue;
        }
        at->Thread.join();
        at = m_workers.erase(at);
    }
}
