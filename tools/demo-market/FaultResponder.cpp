/*
 * Sends a page through httplib, either normally or with one chosen fault. Respond lets Shape
 * replace or edit the page, copies the headers, then picks the Send method for the mode. The
 * providers set there run after Respond has returned, so they hold page data through shared
 * pointers, but they refer to the responder's Filler and to the StopSignal, which must outlive the
 * responses. Filler is built once and then only read: a chunk that starts at offset % FillerPeriod
 * continues the repeated text without a seam.
 */
#include "FaultResponder.h"

#include "Catalogue.h"
#include "StopSignal.h"
#include "platform/CodePage.h"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

namespace {

constexpr size_t kHugeChunk = 64 * 1024;
// How often a stalled response looks whether its client has given up.
constexpr int kStallCheckMs = 50;

std::string WithoutMarkers(std::string body, const std::vector<std::string>& markers)
{
    // After a cut the search resumes at the cut itself, so markers standing side by side all go. A
    // marker must not be empty: it would be found at the same place for ever.
    for (const std::string& marker : markers) {
        for (size_t at = body.find(marker); at != std::string::npos; at = body.find(marker, at))
            body.erase(at, marker.size());
    }
    return body;
}

std::string FillerBlock()
{
    // Converted here already, so that FillerPeriod counts GBK bytes as they are sent, not UTF-8
    // bytes.
    return CodePage::Utf8ToGbk(
        "<p class=\"filler\">填充内容，把页面加长到五十兆字节。0123456789 abcdefghij</p>\n");
}

// A gzip stream fed with filler until it has taken kBombDecodedSize bytes; each piece of the body
// is what one more stretch of filler compresses to.
class GzipFiller
{
public:
    explicit GzipFiller(const std::string& filler, size_t period) : Filler(filler), Period(period)
    {
        // 15 is zlib's largest window, and the added 16 asks for a gzip header and trailer instead
        // of the zlib ones, to match the Content-Encoding sent with the stream.
        deflateInit2(&Stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    }
    ~GzipFiller() { deflateEnd(&Stream); }
    GzipFiller(const GzipFiller&) = delete;
    GzipFiller& operator=(const GzipFiller&) = delete;

    bool Finished() const { return Done; }

    // The compressed bytes of the next stretch (kHugeChunk of filler at a time, several per piece).
    std::string NextPiece()
    {
        std::string out;
        char buffer[16 * 1024];
        // Sixteen stretches of 64 KiB make 1 MiB of filler per piece, so the 1 GiB is used up
        // after 1024 pieces.
        for (int stretch = 0; stretch < 16 && !Done; ++stretch) {
            // The input starts at Taken % Period, less than one block in, and Filler is at least a
            // block longer than kHugeChunk, so a stretch cannot run past its end.
            const size_t size = std::min(kHugeChunk, FaultResponder::kBombDecodedSize - Taken);
            Stream.next_in =
                reinterpret_cast<Bytef*>(const_cast<char*>(Filler.data())) + Taken % Period;
            Stream.avail_in = static_cast<uInt>(size);
            Taken += size;
            // Z_FINISH, given with the last stretch alone, makes deflate write out what it still
            // holds back and add the gzip trailer.
            const int flush = Taken == FaultResponder::kBombDecodedSize ? Z_FINISH : Z_NO_FLUSH;
            // A full buffer may leave output waiting inside zlib, so deflate runs again until some
            // room is left over; the last stretch goes on until Z_STREAM_END.
            do {
                Stream.next_out = reinterpret_cast<Bytef*>(buffer);
                Stream.avail_out = sizeof buffer;
                Done = deflate(&Stream, flush) == Z_STREAM_END;
                out.append(buffer, sizeof buffer - Stream.avail_out);
            } while (Stream.avail_out == 0 || (flush == Z_FINISH && !Done));
        }
        return out;
    }

private:
    const std::string& Filler;
    size_t Period;
    z_stream Stream{};
    size_t Taken = 0;
    bool Done = false;
};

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
    // Shaping comes before the headers are copied, so an error page brings its own headers and not
    // those of the page it replaces.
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
    case FaultPlan::Mode::Endless:
        SendEndless(page, {}, response);
        break;
    case FaultPlan::Mode::EndlessPicture:
        SendEndless(page, page.Body, response);
        break;
    case FaultPlan::Mode::GzipBomb:
        SendGzipBomb(page, response);
        break;
    // NotFound, ServerError, Unknown and NoMarker were dealt with by Shape; their pages are sent
    // like normal ones.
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
            // The first piece leaves at once and a pause comes before each later one: 250 bytes go
            // out as 100, 100 and 50 with two pauses. A false from WaitFor ends the response
            // early.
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
            // The call does not return while the client stays and no stop is raised; it looks
            // again after each short wait. The false then ends the response short of its declared
            // length.
            while (stop.WaitFor(kStallCheckMs) && sink.is_writable()) {
            }
            return false;
        });
}

void FaultResponder::SendHuge(const MarketPage& page, bool pageAtEnd,
                              httplib::Response& response) const
{
    auto tail = std::make_shared<const std::string>(pageAtEnd ? page.Body : std::string());
    // Filler and tail together make exactly the declared length: a page of 10000 bytes leaves
    // 52418800 bytes of filler in front of it. The inner min keeps the unsigned subtraction from
    // wrapping when the page is larger than the whole body.
    const size_t fillerSize = kHugeBodySize - std::min(tail->size(), kHugeBodySize);
    const std::string& filler = Filler;
    const size_t period = FillerPeriod;
    response.status = page.Status;
    response.set_content_provider(
        kHugeBodySize, page.ContentType,
        [tail, fillerSize, &filler, period](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset >= fillerSize)
                return sink.write(tail->data() + (offset - fillerSize), length);
            // The last bound ends a piece where the tail begins, so one call never has to write
            // both filler and page.
            const size_t size = std::min({length, kHugeChunk, fillerSize - offset});
            return sink.write(filler.data() + offset % period, size);
        });
}

void FaultResponder::SendEndless(const MarketPage& page, std::string head,
                                 httplib::Response& response) const
{
    auto first = std::make_shared<const std::string>(std::move(head));
    const std::string& filler = Filler;
    const size_t period = FillerPeriod;
    const StopSignal& stop = Stop;
    response.status = page.Status;
    // Without a length the body goes out in chunks, and nothing tells the client where it ends.
    response.set_chunked_content_provider(
        page.ContentType, [first, &filler, period, &stop](size_t offset, httplib::DataSink& sink) {
            if (stop.IsRaised())
                return false;
            if (offset < first->size())
                return sink.write(first->data() + offset, first->size() - offset);
            // The head's length is taken off first, so the filler starts at the beginning of a
            // block. With a period of 78 the second chunk starts at 65536 % 78 = 16, just where
            // the first one broke off.
            return sink.write(filler.data() + (offset - first->size()) % period, kHugeChunk);
        });
}

void FaultResponder::SendGzipBomb(const MarketPage& page, httplib::Response& response) const
{
    // The compressor keeps its own place between calls, so the provider ignores the offset. It is
    // shared because httplib stores the callback in a std::function, which must be copyable, and
    // GzipFiller is not.
    auto bomb = std::make_shared<GzipFiller>(Filler, FillerPeriod);
    const StopSignal& stop = Stop;
    response.status = page.Status;
    response.set_header("Content-Encoding", "gzip");
    response.set_chunked_content_provider(
        page.ContentType, [bomb, &stop](size_t, httplib::DataSink& sink) {
            if (stop.IsRaised())
                return false;
            if (bomb->Finished()) {
                sink.done();
                return true;
            }
            // deflate may hold back all of its output for a while. An empty piece is then passed
            // over with true, because a zero-length chunk would mark the end of a chunked body.
            const std::string piece = bomb->NextPiece();
            return piece.empty() || sink.write(piece.data(), piece.size());
        });
}
