#include "TransferPool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

TransferPool::TransferPool()
{
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_idle;
    m_workers.emplace_back([this] { Serve(); });
}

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
    m_queue.push_back({std::move(job), cancel});
    if (m_queue.size() > static_cast<std::size_t>(m_idle)) {
        ++m_idle;
        m_workers.emplace_back([this] { Serve(); });
    }
    m_queued.notify_one();
    return cancel;
}

void TransferPool::Serve()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_queued.wait(lock, [this] { return !m_queue.empty() || m_stopped; });
        if (m_queue.empty())
            return;
        QueuedJob job = std::move(m_queue.front());
        m_queue.pop_front();
        --m_idle;
        m_underWay.push_back(job.Cancel);
        lock.unlock();
        job.Work(*job.Cancel);
        // What the job holds goes before it counts as returned.
        job.Work = nullptr;
        lock.lock();
        m_underWay.erase(std::find(m_underWay.begin(), m_underWay.end(), job.Cancel));
        ++m_idle;
        m_returned.notify_all();
    }
}

bool TransferPool::Stop(std::chrono::milliseconds bound)
{
    std::vector<std::thread> workers;
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_stopped = true;
        for (QueuedJob& job : m_queue)
            job.Cancel->Cancel();
        for (const auto& cancel : m_underWay)
            cancel->Cancel();
        m_queued.notify_all();
        const bool allReturned = m_returned.wait_for(
            lock, bound, [this] { return m_queue.empty() && m_underWay.empty(); });
        if (!allReturned)
            return false;
        workers.swap(m_workers);
    }
    // Every worker has nothing left to do and is on its way out.
    for (std::thread& worker : workers)
        worker.join();
    return true;
}

int TransferPool::Running() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_queue.size() + m_underWay.size());
}
