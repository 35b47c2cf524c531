/*
 * Turns the items of a shop page into list file records, with the market's substitution applied to
 * each address, and leaves reading, removing and writing to ListFile.
 */
#include "ShopListFile.h"

#include "ShopListPageScan.h"
#include "extract/MarkerSearch.h"
#include "platform/MarketSettings.h"

ShopListFile::ShopListFile(std::string path, const MarketSettings& market)
    : m_file(std::move(path)), m_market(market)
{
}

bool ShopListFile::Remove() const
{
    return m_file.Remove();
}

std::string ShopListFile::Read() const
{
    return m_file.Read();
}

bool ShopListFile::Append(const std::vector<ShopListItem>& items) const
{
    std::vector<ListRecord> records;
    for (const ShopListItem& item : items) {
        records.push_back({item.Title, item.Link});
        // Changes only the record's copy; the caller's items keep their links.
        MarkerSearch::ReplaceAll(records.back().Address, m_market.SubstituteFrom,
                                 m_market.SubstituteTo);
    }
    return m_file.Append(records);
}
