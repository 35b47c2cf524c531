#include "ShopListFile.h"

#include "ShopListPageScan.h"
#include "extract/MarkerSearch.h"
#include "platform/ByteFile.h"
#include "platform/MarketSettings.h"

#include <cstdio>
#include <fstream>

ShopListFile::ShopListFile(std::string path, const MarketSettings& market)
    : m_path(std::move(path)), m_market(market)
{
}

bool ShopListFile::Remove() const
{
    return std::remove(m_path.c_str()) == 0;
}

std::string ShopListFile::Read() const
{
    return ReadOrCreate(m_path);
}

bool ShopListFile::Append(const std::vector<ShopListItem>& items) const
{
    std::string records;
    for (const ShopListItem& item : items) {
        std::string address = item.Link;
        MarkerSearch::ReplaceAll(address, m_market.SubstituteFrom, m_market.SubstituteTo);
        records += item.Title + "*#" + address + "@#";
    }
    std::ofstream file(m_path, std::ios::binary | std::ios::app);
    file.write(records.data(), static_cast<std::streamsize>(records.size()));
    file.close();
    return static_cast<bool>(file);
}

std::string ShopListFile::ReadOrCreate(const std::string& path)
{
    std::string bytes;
    if (!ByteFile::ReadAll(path, bytes))
        std::ofstream(path, std::ios::binary | std::ios::app);
    return bytes;
}
