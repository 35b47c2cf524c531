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
    ++m_serial;
}

void WorkerDispatch::Launch(std::function<void(const CancelFlag&)> job,
                            std::function<void()> deliver)
{
    Abandon();
    const unsigned serial = m_serial;
    m_cancel = m_pool.Start([job = std::move(job), deliver = std::move(deliver),
                             mailbox = m_mailbox, serial](const CancelFlag& cancel) {
        const auto begin = Clock::now();
        job(cancel);
        const auto elapsed = Clock::now() - begin;
        std::lock_guard<std::mutex> lock(mailbox->Lock);
        if (!mailbox->Owner)
            return;
        QMetaObject::invokeMethod(
            mailbox->Owner,
            [owner = mailbox->Owner, serial, elapsed, deliver] {
                owner->Deliver(serial, elapsed, deliver);
            },
            Qt::QueuedConnection);
    });
}

void WorkerDispatch::Deliver(unsigned serial, Clock::duration elapsed,
                             const std::function<void()>& deliver)
{
    if (serial != m_serial || !m_cancel)
        return;
    m_cancel.reset();
    m_spent += elapsed;
    deliver();
}
