/*
 * Turns page numbers into keyed transfers and passes their results on one page at a time. Start
 * claims the first page; Arrived hands a page over and then claims the next, so the order holds
 * because a single claim is open at a time, however the workers finish. m_serial tells Arrived
 * whether the flow ended or restarted the stream from within its own callback.
 */
#include "PageStream.h"

#include <algorithm>

namespace {

std::string KeyOf(int number)
{
    return std::to_string(number);
}

} // namespace

PageStream::PageStream(TransferPool& pool, int onTheirWay, QObject* parent)
    : QObject(parent), m_transfers(pool, onTheirWay), m_onTheirWay(std::max(1, onTheirWay))
{
}

void PageStream::Start(int first, int last, ReadPage read, TakePage take, Stopped stopped)
{
    Abandon();
    m_streaming = true;
    m_waitedFor = first;
    m_nextToStart = first;
    m_last = last;
    m_read = std::move(read);
    m_take = std::move(take);
    m_stopped = std::move(stopped);
    WaitForNext();
}

// The page waited for and, while the stream goes on, the pages after it up to the bound.
void PageStream::StartAhead()
{
    const int ahead = m_goingOn ? m_onTheirWay - 1 : 0;
    // With four pages on their way and page 3 waited for, end is 6, or 5 when m_last is 5.
    // m_nextToStart keeps its place between calls, so a call adds just the pages not started yet.
    const int end = std::min(m_last, m_waitedFor + ahead);
    for (; m_nextToStart <= end; ++m_nextToStart)
        m_transfers.Start(
            KeyOf(m_nextToStart),
            [read = m_read, number = m_nextToStart](const CancelFlag& cancel,
                                                    const WorkerDispatch::Progress& progress) {
                Reading reading;
                reading.Result = read(number, reading.Text, cancel, progress);
                return reading;
            },
            [](Reading&) {});
}

void PageStream::WaitForNext()
{
    // A claim finds nothing under a key that was not started, so the page has to be started first.
    StartAhead();
    const int number = m_waitedFor;
    m_transfers.Claim<Reading>(KeyOf(number),
                               [this, number](Reading& reading) { Arrived(number, reading); });
}

void PageStream::Arrived(int number, Reading& reading)
{
    if (reading.Result == Read::Failed) {
        Finish({number, true});
        return;
    }
    const bool last = reading.Result == Read::LastPage;
    const unsigned serial = m_serial;
    m_take({number, std::move(reading.Text), last});
    // The flow may have ended or started the stream anew with this page.
    if (serial != m_serial)
        return;
    if (last || !m_goingOn || number >= m_last) {
        Finish({number, false});
        return;
    }
    ++m_waitedFor;
    WaitForNext();
}

void PageStream::Finish(const Stop& stop)
{
    Abandon();
    // Kept for the call: a new start from within it replaces it.
    const Stopped stopped = m_stopped;
    stopped(stop);
}

void PageStream::SetGoingOn(bool goingOn)
{
    // Kept even while no stream is under way: Start does not reset it.
    m_goingOn = goingOn;
    if (!m_streaming)
        return;
    if (goingOn) {
        StartAhead();
        return;
    }
    m_transfers.AbandonUnclaimed();
    // The pages after the claimed one have lost their transfers, so going on again has to start
    // them anew.
    m_nextToStart = m_waitedFor + 1;
}

void PageStream::Abandon()
{
    m_transfers.Abandon();
    m_streaming = false;
    ++m_serial;
}
