/*
 * Runs one job at a time and delivers its result on the flow's thread. Launch numbers the job with
 * m_serial, the worker posts attempts and the result through the mailbox, and each message is
 * checked against that number when it arrives. Messages of a replaced or abandoned job may still
 * be queued, and this check is what drops them.
 */
#include "WorkerDispatch.h"

WorkerDispatch::WorkerDispatch(TransferPool& pool, QObject* parent)
    : QObject(parent), m_pool(pool), m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->Owner = this;
}

WorkerDispatch::~WorkerDispatch()
{
    Abandon();
    // A job finishing from now on posts nothing; what was posted before goes with this object.
    std::lock_guard<std::mutex> lock(m_mailbox->Lock);
    m_mailbox->Owner = nullptr;
}

void WorkerDispatch::Abandon()
{
    if (m_cancel)
        m_cancel->Cancel();
    m_cancel.reset();
    // A message posted by job 3 finds the count at 4 and is dropped, even if it was queued before
    // the abandon.
    ++m_serial;
}

void WorkerDispatch::Launch(std::function<void(const CancelFlag&, const Progress&)> job,
                            std::function<void()> deliver)
{
    Abandon();
    // Read after Abandon has counted on, so the number belongs to the new job.
    const unsigned serial = m_serial;
    m_cancel = m_pool.Start([job = std::move(job), deliver = std::move(deliver),
                             mailbox = m_mailbox, serial](const CancelFlag& cancel) {
        const auto begin = Clock::now();
        job(cancel, [&mailbox, serial](std::function<void()> show) {
            Post(mailbox, [serial, show = std::move(show)](WorkerDispatch& dispatch) {
                if (dispatch.IsCurrent(serial))
                    show();
            });
        });
        const auto elapsed = Clock::now() - begin;
        Post(mailbox, [serial, elapsed, deliver](WorkerDispatch& dispatch) {
            dispatch.Deliver(serial, elapsed, deliver);
        });
    });
}

void WorkerDispatch::Post(const std::shared_ptr<Mailbox>& mailbox,
                          std::function<void(WorkerDispatch&)> action)
{
    // Held across the queuing, so that the destructor waits and Owner stays valid for the call.
    std::lock_guard<std::mutex> lock(mailbox->Lock);
    if (!mailbox->Owner)
        return;
    QMetaObject::invokeMethod(
        mailbox->Owner, [owner = mailbox->Owner, action = std::move(action)] { action(*owner); },
        Qt::QueuedConnection);
}

void WorkerDispatch::Deliver(unsigned serial, Clock::duration elapsed,
                             const std::function<void()>& deliver)
{
    if (!IsCurrent(serial))
        return;
    // Cleared before deliver, so Busy is already false there and the flow can run its next job
    // from within it; clearing afterwards would lose that job's flag.
    m_cancel.reset();
    m_spent += elapsed;
    deliver();
}
