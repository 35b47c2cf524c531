#pragma once

#include <QThread>

#include <atomic>
#include <functional>

// A worker of a download flow: one network transfer (a page fetch or a file download) on a thread
// of its own at idle priority. When the job is over, done runs on the thread of its context
// object, unless that object is gone by then; either way the thread deletes itself.
//
// A flow never waits for its workers: an item that is skipped or restarted leaves its worker to
// finish on its own. A job therefore works only on what it captured (copies, and its own result
// buffer) and on objects that live as long as the process.
class TransferThread : public QThread
{
    Q_OBJECT

public:
    static void Start(std::function<void()> job, QObject* context, std::function<void()> done);

    // Workers whose job has not returned yet, in the whole process.
    static int Running();

protected:
    void run() override;

private:
    explicit TransferThread(std::function<void()> job);

    std::function<void()> m_job;
    static std::atomic<int> s_running;
};
