#include "PageStream.h"

#include <condition_variable>
#include <mutex>

// What the flow's thread and the worker of one stream tell each other: the pages handed over and
// not taken yet, whether to go on, and that the stream was given up.
class ReadAheadGate
{
public:
    ReadAheadGate(int aheadLimit, bool goingOn) : m_aheadLimit(aheadLimit), m_goingOn(goingOn) {}

    void Handed()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_ahead;
    }
    void Taken()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        --m_ahead;
        m_signal.notify_all();
    }
    void SetGoingOn(bool goingOn)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_goingOn = goingOn;
    }
    void Close()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_closed = true;
        m_signal.notify_all();
    }

    // Sleeps while the flow has the most pages it may have ahead. True when the worker is to read
    // the next page.
    bool NextPageWanted()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_signal.wait(lock, [this] { return m_closed || m_ahead < m_aheadLimit; });
        return !m_closed && m_goingOn;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_signal;
    const int m_aheadLimit;
    int m_ahead{0};
    bool m_goingOn;
    bool m_closed{false};
};

PageStream::PageStream(TransferPool& pool, int aheadLimit, QObject* parent)
    : QObject(parent), m_worker(pool), m_aheadLimit(aheadLimit)
{
}

PageStream::~PageStream()
{
    Abandon();
}

void PageStream::Start(int first, ReadPage read, TakePage take, Stopped stopped)
{
    Abandon();
    m_gate = std::make_shared<ReadAheadGate>(m_aheadLimit, m_goingOn);
    m_worker.Run(
        [first, read = std::move(read), take = std::move(take),
         gate = m_gate](const CancelFlag& cancel, const WorkerDispatch::Progress& progress) {
            for (int number = first;; ++number) {
                Page page{number, {}, false};
                const Read result = read(number, page.Text, cancel, progress);
                if (result == Read::Failed)
                    return Stop{number, true};
                page.Last = result == Read::LastPage;
                const bool last = page.Last;
                gate->Handed();
                progress([take, gate, page = std::move(page)] {
                    take(page);
                    gate->Taken();
                });
                if (last || !gate->NextPageWanted() || cancel.Cancelled())
                    return Stop{number, false};
            }
        },
        [stopped = std::move(stopped)](const Stop& stop) { stopped(stop); });
}

void PageStream::SetGoingOn(bool goingOn)
{
    m_goingOn = goingOn;
    if (m_gate)
        m_gate->SetGoingOn(goingOn);
}

void PageStream::Abandon()
{
    m_worker.Abandon();
    if (m_gate)
        m_gate->Close();
    m_gate.reset();
}
