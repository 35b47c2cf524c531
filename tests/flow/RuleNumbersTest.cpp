// The numbers the rules give, written here once as they stand in the rules: every other test
// uses the product's constants, so a changed rule fails this table and nothing else.

#include "batch/ArchivePageFetch.h"
#include "batch/HistoryListFlow.h"
#include "batch/ListBounds.h"
#include "batch/ShopListFlow.h"
#include "extract/RowLimits.h"
#include "flow/HiddenPageWait.h"
#include "package/BannedWords.h"
#include "package/DescriptionPictureScan.h"
#include "package/HistoryBatchFlow.h"
#include "package/ItemDownloadFlow.h"
#include "package/PackageEntry.h"
#include "package/PackageLayout.h"
#include "package/ZoomPageFetch.h"
#include "platform/NetworkContext.h"
#include "platform/PageFetcher.h"

#include <gtest/gtest.h>

namespace {

// Pairs each limit, pause or count read from the product with a number typed by hand, then
// compares the two sides in one loop. Both sides are held as long long, so that int constants,
// byte sizes and duration counts fit the same table. A new rule needs only a new row.
struct RuleNumber
{
    // Carries the unit as well, since the two numbers have none of their own.
    const char* Rule;
    // Braces refuse a narrowing conversion, so an unsigned 64-bit size that is not a constant
    // expression must be cast to long long in its row.
    long long Product;
    // Has to stay a literal: naming the product's constant here would compare it with itself.
    // Sizes may be written as shifts, so 8 << 20 stands for 8388608.
    long long Given;
};

TEST(RuleNumbersTest, EveryRuleKeepsItsNumber)
{
    // Default-constructed, so the page and picture rows check the limits a context starts with,
    // not values set on one later.
    const NetworkContext network;
    // Waits are compared by their raw count(), so changing a duration's unit changes the number
    // too. Deadlines are divided by 1000 as integers: 180000 gives 180, and a remainder below 1000
    // is dropped.
    const RuleNumber rules[] = {
        {"attempts of a page or picture", PageFetcher::Attempts, 11},
        {"pause after a failed attempt, ms", PageFetcher::RetryPauseMs, 5000},
        {"pause after an empty read, ms", PageFetcher::EmptyReadPauseMs, 500},
        {"empty reads that fail an attempt", PageFetcher::EmptyReadLimit, 20},
        {"whole pages without their marker", PageFetcher::WholePagesWithoutMarker, 3},
        {"pause after an empty read of an archived page, ms", ArchivePageFetch::EmptyReadPauseMs,
         1000},
        {"empty reads that fail an archived page", ArchivePageFetch::EmptyReadLimit, 20},
        {"bytes of a zoom page chunk", static_cast<long long>(ZoomPageFetch::ZoomLinkBytes), 1024},
        {"zoom page attempts", ItemDownloadFlow::ZoomAttempts, 21},
        {"rows of a package file", PackageLayout::RowsPerPackage, 200},
        {"GBK bytes of a title", static_cast<long long>(PackageEntry::MaxTitleBytes), 60},
        {"bytes of the banned words read", static_cast<long long>(BannedWords::MaxFileBytes),
         64 * 1024},
        {"banned words", static_cast<long long>(BannedWords::MaxWords), 1000},
        {"bytes of a row", static_cast<long long>(RowLimits::MaxRowBytes), 1 << 20},
        {"stock-keeping combinations of a row", RowLimits::MaxSkuCombinations, 10000},
        {"picture extensions",
         static_cast<long long>(DescriptionPictureScan::PictureExtensions.size()), 10},
        {"characters before a description picture", DescriptionPictureScan::AddressWindow, 300},
        {"items of a list page", ListBounds::ItemsPerPage, 200},
        {"bytes of a list title or link", static_cast<long long>(ListBounds::PieceBytes), 2048},
        {"pages of a list", ListBounds::PageLimit, 1000},
        {"bytes of a page", static_cast<long long>(network.Pages.MaxBodyBytes), 8 << 20},
        {"seconds of a page", network.Pages.Deadline.count() / 1000, 180},
        {"bytes of a picture", static_cast<long long>(network.Pictures.MaxBodyBytes), 20 << 20},
        {"seconds of a picture", network.Pictures.Deadline.count() / 1000, 300},
        {"hidden page watchdog, ms", HiddenPageWait::WatchdogWait.count(), 8000},
        {"hidden page re-read, ms", HiddenPageWait::RecheckWait.count(), 250},
        {"shop page poll, ms", ShopListFlow::ShopPagePoll.count(), 1000},
        {"archive poll, ms", HistoryListFlow::ArchivePoll.count(), 2000},
        {"archive login reload, ms", HistoryListFlow::LoginReload.count(), 10000},
        {"pause between archived items, ms", HistoryBatchFlow::NextItemWait.count(), 500},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all differing rules. The
    // name is streamed because the failed expression reads the same for every row.
    for (const RuleNumber& rule : rules)
        EXPECT_EQ(rule.Product, rule.Given) << rule.Rule;
}

} // namespace
