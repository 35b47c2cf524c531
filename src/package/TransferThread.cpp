/*
 * Runs each job on a thread that deletes itself, and counts the unfinished ones.
 */
#include "TransferThread.h"

std::atomic<int> TransferThread::s_running{0};

TransferThread::TransferThread(std::function<void()> job) : m_job(std::move(job)) {}

void TransferThread::Start(std::function<void()> job, QObject* context, std::function<void()> done)
{
    auto* thread = new TransferThread(std::move(job));
    connect(thread, &QThread::finished, context, std::move(done));
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Counted before the start, or run could decrement first.
    ++s_running;
    thread->start(QThread::IdlePriority);
}

int TransferThread::Running()
{
    return s_running.load();
}

void TransferThread::run()
{
    m_job();
    // Precedes the finished signal, so done no longer finds this worker counted.
    --s_running;
}
