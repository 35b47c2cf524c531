#pragma once

#include "FaultPlan.h"
#include "MarketPage.h"

#include <string>
#include <vector>

namespace httplib {
struct Response;
}

class Catalogue;
class StopSignal;

// Puts a page into the library's response the way the request's fault plan asks: whole, late, in
// drips, cut short, stalled, replaced by an error page, stripped of its markers, buried at the
// end of 50 MB, followed by filler without end, or replaced by a compressed bomb. Every wait ends
// as soon as the server stops.
class FaultResponder
{
public:
    static constexpr size_t kHugeBodySize = 50 * 1024 * 1024;
    static constexpr size_t kBombDecodedSize = size_t{1} << 30;

    FaultResponder(const Catalogue& catalogue, const StopSignal& stop);

    void Respond(const FaultPlan& plan, MarketPage page, httplib::Response& response) const;

private:
    MarketPage Shape(const FaultPlan& plan, MarketPage page) const;
    void SendWhole(const MarketPage& page, httplib::Response& response) const;
    void SendInDrips(const MarketPage& page, int pauseMs, httplib::Response& response) const;
    void SendHalfThenReset(const MarketPage& page, httplib::Response& response) const;
    void SendHalfThenStall(const MarketPage& page, httplib::Response& response) const;
    void SendHuge(const MarketPage& page, bool pageAtEnd, httplib::Response& response) const;
    void SendEndless(const MarketPage& page, std::string head, httplib::Response& response) const;
    void SendGzipBomb(const MarketPage& page, httplib::Response& response) const;

    const Catalogue& Pages;
    const StopSignal& Stop;
    std::vector<std::string> Markers;
    size_t FillerPeriod; // length of the block the huge body repeats
    std::string Filler;  // that block repeated, long enough for a chunk starting anywhere in it
};
