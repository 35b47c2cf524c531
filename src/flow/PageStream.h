#pragma once

#include "flow/WorkerDispatch.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class ReadAheadGate;

// Reads the pages of a list one after another on a worker and hands each to the flow's thread as
// it comes, so the next page is on its way while the flow works on this one. The worker reads at
// most a bound of pages ahead of the flow's thread and then sleeps until the flow has taken one;
// it stops after a page that ends the list, after a page it could not have, or after the page it
// was reading when the flow paused it. Abandoning the stream, starting it anew or its end cancels
// the worker and wakes it, and nothing it still brings is handed over.
class PageStream : public QObject
{
    Q_OBJECT

public:
    // What reading one page on the worker gave.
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

    // Where the worker stopped: at the list's end or a pause (the last page it read), or at a page
    // it could not have.
    struct Stop
    {
        int Page{0};
        bool Failed{false};
    };

    // Run on the worker: reads page number into text.
    using ReadPage = std::function<Read(int number, std::string& text, const CancelFlag& cancel,
                                        const WorkerDispatch::Progress& progress)>;
    using TakePage = std::function<void(const Page& page)>;
    using Stopped = std::function<void(const Stop& stop)>;

    // aheadLimit: the pages the worker may have handed over and the flow not yet taken.
    PageStream(TransferPool& pool, int aheadLimit, QObject* parent = nullptr);
    ~PageStream() override;

    // Reads from page first on: take gets each page here, stopped where the worker stopped.
    void Start(int first, ReadPage read, TakePage take, Stopped stopped);
    // Whether the worker goes on after the page it reads; it may be told while it reads.
    void SetGoingOn(bool goingOn);
    void Abandon();

private:
    WorkerDispatch m_worker;
    int m_aheadLimit;
    bool m_goingOn{true};
    std::shared_ptr<ReadAheadGate> m_gate; // of the worker under way
};
