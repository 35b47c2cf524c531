#pragma once

// Why an attempt at an address did not bring what was asked for, as far as this side can tell.
enum class TransferFailure
{
    None,
    Cancelled,           // the transfer's result was no longer wanted
    NotAWebAddress,      // the address names no web server: nothing was asked
    ProxyUnreachable,    // no connection could be made to the proxy
    ConnectionRefused,   // no connection could be made to the server
    HostNotFound,        // the server's name is unknown
    ConnectTimedOut,     // no connection within the connect time-out
    NoAnswer,            // connected, but no answer came in time
    ClosedWithoutAnswer, // the connection was closed or reset before any answer
    ConnectionBroken,    // the connection broke off during the body
    Stalled,             // the body stopped coming
    TooLarge,            // the body went beyond the size a transfer may have
    BadEncoding,         // the body's compression could not be undone
    TooSlow,             // the transfer went beyond the time it may take
    ErrorStatus,         // the server answered with an error status
    NoMarker,            // the page came whole without what was waited for
    NotStored,           // the file could not be written here
    TimedOut,            // what was waited for was not there within the time given
};

// An answer refused for what it is (its size, its encoding) comes the same way when asked again:
// it is not asked for a second time.
constexpr bool IsRefusedAnswer(TransferFailure failure)
{
    return failure == TransferFailure::TooLarge || failure == TransferFailure::BadEncoding;
}
