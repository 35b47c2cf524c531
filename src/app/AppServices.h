#pragma once

#include <QString>

class Profile;
class TransferPool;
class WebProfile;
struct MarketSettings;
struct NetworkContext;

// What the application's windows are built on, made once by the executable (or a test) and
// handed to the application object by reference.
struct AppServices
{
    Profile& UserProfile;
    const MarketSettings& Market;
    NetworkContext& Network;   // the proxy and cookie jar of every page fetch
    TransferPool& Transfers;   // the workers of every page fetch and download
    WebProfile& Web;           // the web profile of every web view
    QString ApplicationFolder; // holds the application's own files ("help.html")
};
