#pragma once

#include "batch/BatchList.h"
#include "package/DownloadShare.h"
#include "shell/CWindowRegistry.h"
#include "shell/WindowAddressList.h"

// What the windows and dialogs share: what the downloads share (the item being copied, the
// publishing settings, the template caches and sale value tables, the download slot), the batch
// list, the addresses of the browser windows and the registry of their views. The main frame owns
// one and hands it, or the part a piece needs, by reference; nothing reaches it through the main
// window.
struct SharedState : DownloadShare
{
    BatchList Batch;
    WindowAddressList WindowAddresses;
    CWindowRegistry Windows;
};
