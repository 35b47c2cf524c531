#pragma once

#include "batch/BatchList.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"
#include "package/DownloadSlot.h"
#include "shell/CWindowRegistry.h"
#include "shell/WindowAddressList.h"

// What the windows and dialogs share: the item being copied, the publishing settings, the
// template caches and sale value tables, the batch list, the addresses of the browser windows and
// the registry of their views. The main frame owns one and hands it, or the part a piece needs,
// by reference; nothing reaches it through the main window.
struct SharedState
{
    ItemRecord Record;
    PublishSettings Settings;
    PropertyState Properties;
    BatchList Batch;
    DownloadSlot Download; // the item download or the history batch, whichever runs
    WindowAddressList WindowAddresses;
    CWindowRegistry Windows;
};
