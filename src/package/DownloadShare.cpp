/*
 * Joins the shared members with the caller's objects into one download's context.
 */
#include "DownloadShare.h"

#include "package/LocalClock.h"
#include "platform/Timing.h"

ItemDownloadContext DownloadShare::ContextFor(BatchList& batch, const MarketSettings& market,
                                              const NetworkContext& network,
                                              TransferPool& transfers)
{
    // Values are matched by position, so their order must follow ItemDownloadContext.
    return {Record,    Settings,       Properties,         batch, market, network,
            transfers, Timing::Real(), LocalClock::Real(), Slot};
}
