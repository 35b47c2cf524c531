#pragma once

class BatchList;
class DownloadSlot;
class LocalClock;
class Timing;
class TransferPool;
struct ItemRecord;
struct MarketSettings;
struct NetworkContext;
struct PropertyState;
struct PublishSettings;

// What a download works on besides its windows: the main frame's shared item record, settings,
// caches and batch list, the marketplace settings, the network and the pool its transfers run in,
// the waits, the clock, and the slot that lets one download at a time fill the record. The pool
// ends before the network and the market settings, so no transfer outlives what it uses. The item
// download and the history batch work on the same.
struct ItemDownloadContext
{
    ItemRecord& Record;
    const PublishSettings& Settings;
    PropertyState& Properties;
    BatchList& Batch;
    const MarketSettings& Market;
    const NetworkContext& Network;
    TransferPool& Transfers;
    const Timing& Waits;
    const LocalClock& Clock;
    DownloadSlot& Slot;
};
