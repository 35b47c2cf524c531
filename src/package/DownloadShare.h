#pragma once

#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"
#include "package/DownloadSlot.h"
#include "package/ItemDownloadContext.h"

// What the downloads of one process share: the item record they fill in turn, the publishing
// settings and property caches its rows are read with, and the slot that lets one download at a
// time fill the record. The main frame keeps one for its dialogs, a headless command one for its
// run.
struct DownloadShare
{
    ItemRecord Record;
    PublishSettings Settings;
    PropertyState Properties;
    DownloadSlot Slot;

    // What a download works on: this share, the batch list, the marketplace, the network and the
    // pool its transfers run in, with the real waits and clock.
    ItemDownloadContext ContextFor(BatchList& batch, const MarketSettings& market,
                                   const NetworkContext& network, TransferPool& transfers);
};
