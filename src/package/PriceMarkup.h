#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The seller's price markup ("价格 …%×原价"): the copied item's prices times a whole percentage,
// rounded to cents. Only a whole number from 1 to 1000 other than 100 changes a price; with any
// other setting, an empty one included, prices stay exactly as copied.
class PriceMarkup
{
public:
    static constexpr int LowestPercent = 1;
    static constexpr int HighestPercent = 1000;
    // Longer prices are no prices a seller lists; their product would not fit the arithmetic.
    static constexpr std::size_t MostPriceDigits = 15;

    // The percentage a setting text asks for: digits only, from 1 to 1000; 0 for anything else.
    static int ReadPercent(const std::string& text);

    explicit PriceMarkup(const std::string& percentSetting);

    // The price times the percentage, written with as many decimals as it had, two at least
    // ("99" at 120 is "118.80", "128.000000" is "153.600000"). A text that is not a plain
    // decimal number ("12.00-15.00", empty) stays as it is.
    std::string Price(const std::string& price) const;

    // Every record "price:quantity::id;…" of a stock-keeping string with its price marked up;
    // the quantities and value ids stay as they are.
    std::string SkuString(const std::string& skuString) const;

    // The stock-keeping string with every record's price set to the item's price given, as a
    // copied item's records carry its price ("59.90" gives "59.90.000000", "59.00" "59.000000").
    static std::string FixedSkuString(const std::string& skuString, const std::string& price);

private:
    static std::string
    WithRecordPrices(const std::string& skuString,
                     const std::function<std::string(const std::string&)>& priceOf);
    bool ChangesPrices() const;
    std::string SkuPrice(const std::string& price) const;

    int m_percent;
};
