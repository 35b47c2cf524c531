#include "FaultResponder.h"

#include "Catalogue.h"
#include "StopSignal.h"
#include "platform/CodePage.h"

#include <httplib.h>

#include <algorithm>
#include <memory>

namespace {

constexpr size_t kHugeChunk = 64 * 1024;
// How often a stalled response looks whether its client has given up.
constexpr int kStallCheckMs = 50;

std::string WithoutMarkers(std::string body, const std::vector<std::string>& markers)
{
    for (const std::string& marker : markers) {
        for (size_t at = body.find(marker); at != std::string::npos; at = body.find(marker, at))
            body.erase(at, marker.size());
    }
    return body;
}

std::string FillerBlock()
{
    return CodePage::Utf8ToGbk(
        "<p class=\"filler\">填充内容，把页面加长到五十兆字节。0123456789 abcdefghij</p>\n");
}

// The block repeated until a chunk that starts anywhere inside the first block fits.
std::string RepeatedFiller(const std::string& block)
{
    std::string filler;
    while (filler.size() < kHugeChunk + block.size())
        filler += block;
    return filler;
}

} // namespace

FaultResponder::FaultResponder(const Catalogue& catalogue, const StopSignal& stop)
    : Pages(catalogue), Stop(stop), Markers(Catalogue::AwaitedMarkers()),
      FillerPeriod(FillerBlock().size()), Filler(RepeatedFiller(FillerBlock()))
{
}

void FaultResponder::Respond(const FaultPlan& plan, MarketPage page,
                             httplib::Response& response) const
{
    page = Shape(plan, std::move(page));
    for (const auto& header : page.Headers)
        response.set_header(header.first, header.second);
    switch (plan.GetMode()) {
    case FaultPlan::Mode::Delay:
        Stop.WaitFor(plan.Milliseconds(FaultPlan::kDefaultDelayMs));
        SendWhole(page, response);
        break;
    case FaultPlan::Mode::Drip:
        SendInDrips(page, plan.Milliseconds(FaultPlan::kDefaultDripPauseMs), response);
        break;
    case FaultPlan::Mode::Reset:
        SendHalfThenReset(page, response);
        break;
    case FaultPlan::Mode::Stall:
        SendHalfThenStall(page, response);
        break;
    case FaultPlan::Mode::Huge:
        SendHuge(page, plan.MarkerAtEnd(), response);
        break;
    default:
        SendWhole(page, response);
        break;
    }
}

MarketPage FaultResponder::Shape(const FaultPlan& plan, MarketPage page) const
{
    switch (plan.GetMode()) {
    case FaultPlan::Mode::NotFound:
        return Pages.ErrorPage(404);
    case FaultPlan::Mode::ServerError:
        return Pages.ErrorPage(500);
    case FaultPlan::Mode::Unknown:
        return Pages.ErrorPage(400);
    case FaultPlan::Mode::NoMarker:
        page.Body = WithoutMarkers(std::move(page.Body), Markers);
        return page;
    default:
        return page;
    }
}

void FaultResponder::SendWhole(const MarketPage& page, httplib::Response& response) const
{
    response.status = page.Status;
    response.set_content(page.Body, page.ContentType);
}

void FaultResponder::SendInDrips(const MarketPage& page, int pauseMs,
                                 httplib::Response& response) const
{
    auto body = std::make_shared<const std::string>(page.Body);
    const StopSignal& stop = Stop;
    response.status = page.Status;
    response.set_content_provider(
        body->size(), page.ContentType,
        [body, &stop, pauseMs](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset > 0 && !stop.WaitFor(pauseMs))
                return false;
            return sink.write(body->data() + offset, std::min(length, FaultPlan::kDripPiece));
        });
}

void FaultResponder::SendHalfThenReset(const MarketPage& page, httplib::Response& response) const
{
    auto body = std::make_shared<const std::string>(page.Body);
    const size_t half = body->size() / 2;
    response.status = page.Status;
    // Refusing to go on past the half makes the server give up on the connection, which the
    // connection layer then resets.
    response.set_content_provider(body->size(), page.ContentType,
                                  [body, half](size_t offset, size_t, httplib::DataSink& sink) {
                                      return offset < half &&
                                             sink.write(body->data() + offset, half - offset);
                                  });
}

void FaultResponder::SendHalfThenStall(const MarketPage& page, httplib::Response& response) const
{
    auto body = std::make_shared<const std::string>(page.Body);
    const size_t half = body->size() / 2;
    const StopSignal& stop = Stop;
    response.status = page.Status;
    response.set_content_provider(
        body->size(), page.ContentType,
        [body, half, &stop](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset < half)
                return sink.write(body->data() + offset, half - offset);
            while (stop.WaitFor(kStallCheckMs) && sink.is_writable()) {
            }
            return false;
        });
}

void FaultResponder::SendHuge(const MarketPage& page, bool pageAtEnd,
                              httplib::Response& response) const
{
    auto tail = std::make_shared<const std::string>(pageAtEnd ? page.Body : std::string());
    const size_t fillerSize = kHugeBodySize - std::min(tail->size(), kHugeBodySize);
    const std::string& filler = Filler;
    const size_t period = FillerPeriod;
    response.status = page.Status;
    response.set_content_provider(
        kHugeBodySize, page.ContentType,
        [tail, fillerSize, &filler, period](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset >= fillerSize)
                return sink.write(tail->data() + (offset - fillerSize), length);
            const size_t size = std::min({length, kHugeChunk, fillerSize - offset});
            return sink.write(filler.data() + offset % period, size);
        });
}
