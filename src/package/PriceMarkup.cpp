/*
 * Scales decimal price texts by a whole percentage, working in integers so that no floating-point
 * error enters. The constructor parses the percentage once, and a result of 0 turns the markup
 * off. A single price is read into units and decimals, scaled to cents and written back as text.
 * SKU strings are walked record by record, with a callback supplying each new price and the rest
 * copied unchanged.
 */
#include "PriceMarkup.h"

#include "extract/SkuCombiner.h"

#include <cstdint>
#include <string_view>

namespace {

constexpr int NoMarkup = 100;
constexpr std::size_t CentDigits = 2;
constexpr std::string_view SkuPriceSuffix = ".000000";

bool IsDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A price as a whole number of its smallest unit: "12.345" is 12345 with 3 decimals.
struct DecimalPrice
{
    std::uint64_t Units = 0;
    std::size_t Decimals = 0;
};

// Adds onto the Units it is given, so the caller must pass a fresh DecimalPrice. "12", "12.5" and
// "0.50" are read; ".5", "12." and "25.50.000000" are refused, since both parts must be plain
// digits.
bool ReadDecimal(std::string_view text, DecimalPrice& price)
{
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // The digit limit counts both parts together and is tested before accumulating, which bounds
    // Units as well as the power of ten later taken from Decimals.
    if (!IsDigits(whole) || (dot != std::string_view::npos && !IsDigits(fraction)) ||
        whole.size() + fraction.size() > PriceMarkup::MostPriceDigits)
        return false;
    for (std::string_view digits : {whole, fraction}) {
        for (char digit : digits)
            price.Units = price.Units * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    price.Decimals = fraction.size();
    return true;
}

std::uint64_t PowerOfTen(std::size_t exponent)
{
    std::uint64_t power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// units / 10^decimals × percent / 100, in cents, halves rounded up.
std::uint64_t MarkedUpCents(const DecimalPrice& price, int percent)
{
    const std::uint64_t scale = PowerOfTen(price.Decimals);
    // Doubling both sides adds the half without a fraction: 12.345 at 120 percent gives (12345 *
    // 240 + 1000) / 2000 = 1481 cents.
    return (price.Units * static_cast<std::uint64_t>(percent) * 2 + scale) / (scale * 2);
}

std::string WriteCents(std::uint64_t cents, std::size_t decimals)
{
    std::string text = std::to_string(cents / 100) + ".";
    text += static_cast<char>('0' + cents / 10 % 10);
    text += static_cast<char>('0' + cents % 10);
    // Pads with zeros to the decimals the price came with, but never below two: 1481 cents with 3
    // decimals reads "14.810", and a price without decimals gains two.
    return text.append(decimals > CentDigits ? decimals - CentDigits : 0, '0');
}

} // namespace

int PriceMarkup::ReadPercent(const std::string& text)
{
    if (!IsDigits(text))
        return 0;
    int percent = 0;
    for (char digit : text) {
        percent = percent * 10 + (digit - '0');
        // Checking after each digit stops a long number before it can overflow the int.
        if (percent > HighestPercent)
            return 0;
    }
    return percent >= LowestPercent ? percent : 0;
}

PriceMarkup::PriceMarkup(const std::string& percentSetting) : m_percent(ReadPercent(percentSetting))
{
}

bool PriceMarkup::ChangesPrices() const
{
    return m_percent != 0 && m_percent != NoMarkup;
}

std::string PriceMarkup::Price(const std::string& price) const
{
    DecimalPrice decimal;
    // A text that cannot be read as a price is returned as it stands.
    if (!ChangesPrices() || !ReadDecimal(price, decimal))
        return price;
    return WriteCents(MarkedUpCents(decimal, m_percent), decimal.Decimals);
}

// A record's price is the item's price followed by ".000000", so a price with cents of its own
// reads "25.50.000000": its own part is marked up and the suffix kept, as the row's price is.
std::string PriceMarkup::SkuPrice(const std::string& price) const
{
    const std::size_t suffix = price.rfind(SkuPriceSuffix);
    // In "25.000000" the first dot already starts the suffix, so the whole text is one decimal
    // price; at 120 percent it becomes "30.000000". "25.50.000000" goes on below and becomes
    // "30.60.000000".
    if (suffix == std::string::npos || suffix + SkuPriceSuffix.size() != price.size() ||
        price.find('.') == suffix)
        return Price(price);
    return Price(price.substr(0, suffix)) + std::string(SkuPriceSuffix);
}

std::string PriceMarkup::SkuString(const std::string& skuString) const
{
    if (!ChangesPrices())
        return skuString;
    return WithRecordPrices(skuString,
                            [this](const std::string& price) { return SkuPrice(price); });
}

std::string PriceMarkup::FixedSkuString(const std::string& skuString, const std::string& price)
{
    // The record's old price is ignored and the percentage plays no part.
    return WithRecordPrices(
        skuString, [&price](const std::string&) { return SkuCombiner::RecordPrice(price); });
}

// The records follow one another, each value id ended by ";". A piece between two ";" that holds
// "::" opens a record: its price runs up to its first ":".
std::string
PriceMarkup::WithRecordPrices(const std::string& skuString,
                              const std::function<std::string(const std::string&)>& priceOf)
{
    std::string marked;
    marked.reserve(skuString.size());
    std::size_t start = 0;
    while (start < skuString.size()) {
        const std::size_t semicolon = skuString.find(';', start);
        // The piece keeps its ";", and a last piece without one runs to the end of the text.
        const std::size_t end = semicolon == std::string::npos ? skuString.size() : semicolon + 1;
        const std::string piece = skuString.substr(start, end - start);
        const std::size_t priceEnd = piece.find(':');
        if (piece.find("::") != std::string::npos)
            marked += priceOf(piece.substr(0, priceEnd)) + piece.substr(priceEnd);
        else
            marked += piece;
        start = end;
    }
    return marked;
}
