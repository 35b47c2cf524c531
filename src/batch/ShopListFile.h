#pragma once

#include "ListFile.h"

#include <string>
#include <vector>

struct MarketSettings;
struct ShopListItem;

// The shop list file "historylist2.txt" of the working folder: a list file whose addresses are
// written with the market's list substitution applied.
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

private:
    ListFile m_file;
    const MarketSettings& m_market;
};
