#pragma once

#include "RequestTarget.h"

#include <string>

// How the simulator misbehaves for one request, chosen by the query of that request:
// "demo-fault=MODE", with "demo-ms=N" for the modes that wait and "demo-marker=at-end" for the
// 50 MB body. Without "demo-fault" the request is served normally.
class FaultPlan
{
public:
    enum class Mode
    {
        None,
        Refuse,         // the connection is reset before any response
        Delay,          // demo-ms (default 2000) before the headers
        Drip,           // the body in pieces of kDripPiece bytes, demo-ms (default 50) apart
        Reset,          // full Content-Length, half the body, then the connection is reset
        Stall,          // headers and half the body, then silence until the client or server ends
        NotFound,       // 404
        ServerError,    // 500
        NoMarker,       // the page without the markers its readers wait for
        Huge,           // a 50 MB body streamed from a generator
        Endless,        // no Content-Length, filler for ever (demo-ms, default 0, between pieces)
        EndlessPicture, // the file's own bytes, then filler for ever, no Content-Length
        GzipBomb,       // gzip Content-Encoding: a small body that decodes to 1 GiB of filler
        Unknown,        // a mode the simulator does not know: answered with 400
    };

    static constexpr size_t kDripPiece = 100;
    static constexpr int kDefaultDelayMs = 2000;
    static constexpr int kDefaultDripPauseMs = 50;

    static FaultPlan FromTarget(const RequestTarget& target);
    // The plan of a raw request target ("/a?demo-fault=refuse", "http://host/a?..."), for the
    // connection layer that must decide before the request is read.
    static FaultPlan FromRequestLine(const std::string& requestLine);

    Mode GetMode() const { return FaultMode; }
    const std::string& Name() const { return ModeName; }
    // demo-ms when given as a number, otherwise the mode's default.
    int Milliseconds(int fallback) const { return Ms >= 0 ? Ms : fallback; }
    bool MarkerAtEnd() const { return AtEnd; }

private:
    Mode FaultMode = Mode::None;
    std::string ModeName;
    int Ms = -1;
    bool AtEnd = false;
};
