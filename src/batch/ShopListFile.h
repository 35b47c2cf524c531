#pragma once

#include <string>

struct MarketSettings;
struct ShopListItem;

// The shop list file "historylist2.txt" of the working folder: records "title*#address@#" one
// after another, in GBK, the address with the market's list substitution applied. Each record is
// appended with one write, so a list broken off by a crash loses at most its last record.
class ShopListFile
{
public:
    ShopListFile(std::string path, const MarketSettings& market);

    bool Remove() const;
    // The whole file; a missing file is created empty.
    std::string Read() const;
    // Appends the item's record. Returns false when it could not be written.
    bool Append(const ShopListItem& item) const;

    // The whole file at path, or nothing; a file that cannot be opened is created empty.
    static std::string ReadOrCreate(const std::string& path);

private:
    std::string m_path;
    const MarketSettings& m_market;
};
