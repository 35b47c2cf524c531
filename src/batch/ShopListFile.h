#pragma once

#include <string>
#include <vector>

struct MarketSettings;
struct ShopListItem;

// The shop list file "historylist2.txt" of the working folder: records "title*#address@#" one
// after another, in GBK, the address with the market's list substitution applied. Each record is
// appended whole, so a list broken off by a crash loses at most the records of its last page.
class ShopListFile
{
public:
    ShopListFile(std::string path, const MarketSettings& market);

    bool Remove() const;
    // The whole file; a missing file is created empty.
    std::string Read() const;
    // Appends the records of the items (those of one list page) with one write. Returns false
    // when they could not be written.
    bool Append(const std::vector<ShopListItem>& items) const;

    // The whole file at path, or nothing; a file that cannot be opened is created empty.
    static std::string ReadOrCreate(const std::string& path);

private:
    std::string m_path;
    const MarketSettings& m_market;
};
