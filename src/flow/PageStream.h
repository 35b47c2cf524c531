#pragma once

#include "flow/TransfersAhead.h"

#include <QObject>

#include <functional>
#include <string>

// Reads the pages of a list side by side, a few at a time, and hands them to the flow's thread
// strictly in page order, each as if it alone had been read at that moment: what reading a page
// showed of its attempts is shown once the pages before it have been handed over. The pages on
// their way are the page the flow waits for and those after it, up to a bound. The stream stops
// after a page that ends the list, at a page it could not have, after the last page it may read,
// or after the page the flow waits for when the flow pauses it; whatever it still had on its way
// then is cancelled and never handed over. Abandoning the stream or starting it anew does the same.
class PageStream : public QObject
{
    Q_OBJECT

public:
    // What reading one page on a worker gave.
    enum class Read
    {
        Failed,   // the page could not be had
        Page,     // a page, and more may follow
        LastPage, // a page that ends the list
    };

    struct Page
    {
        int Number{0};
        std::string Text;
        bool Last{false};
    };

    // Where the stream stopped: at the list's end, a pause or its last page (the last page it
    // handed over), or at a page it could not have.
    struct Stop
    {
        int Page{0};
        bool Failed{false};
    };

    // Run on a worker, for several pages at once: reads page number into text.
    using ReadPage = std::function<Read(int number, std::string& text, const CancelFlag& cancel,
                                        const WorkerDispatch::Progress& progress)>;
    using TakePage = std::function<void(const Page& page)>;
    using Stopped = std::function<void(const Stop& stop)>;

    // onTheirWay: the pages read at once.
    PageStream(TransferPool& pool, int onTheirWay, QObject* parent = nullptr);

    // Reads from page first on, up to page last at most: take gets each page here, in order,
    // stopped where the stream stopped. Neither is called within this call.
    void Start(int first, int last, ReadPage read, TakePage take, Stopped stopped);
    // Whether the stream goes on after the page the flow waits for; it may be told at any time.
    // Told not to, it cancels the pages after that one.
    void SetGoingOn(bool goingOn);
    void Abandon();

private:
    // What reading a page gave, on its way to the flow's thread.
    struct Reading
    {
        Read Result{Read::Failed};
        std::string Text;
    };

    void StartAhead();
    void WaitForNext();
    void Arrived(int number, Reading& reading);
    void Finish(const Stop& stop);

    TransfersAhead m_transfers;
    const int m_onTheirWay;
    bool m_goingOn{true};
    bool m_streaming{false};
    unsigned m_serial{0}; // of the stream under way: a new start or an abandon counts it on
    int m_waitedFor{0};   // the page the flow waits for
    int m_nextToStart{0};
    int m_last{0};
    ReadPage m_read;
    TakePage m_take;
    Stopped m_stopped;
};
