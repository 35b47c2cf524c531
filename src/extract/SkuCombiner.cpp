#include "SkuCombiner.h"

#include "MarkerSearch.h"
#include "SaleValueTables.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The quantity as a decimal number, as far as its text reads as one (0 when it does not).
long long QuantityValue(const std::string& quantity)
{
    errno = 0;
    const long long value = std::strtoll(quantity.c_str(), nullptr, 10);
    return errno == ERANGE ? (value < 0 ? LLONG_MIN : LLONG_MAX) : value;
}

// quantity × records, held at the largest number when it does not fit.
long long TotalQuantity(long long quantity, long long records)
{
    if (records == 0 || quantity == 0)
        return 0;
    if (quantity > LLONG_MAX / records)
        return LLONG_MAX;
    if (quantity < LLONG_MIN / records)
        return LLONG_MIN;
    return quantity * records;
}

// How many records the tables make: the product of the group sizes up to the first empty group.
long long CombinationCount(const SaleValueTables& tables)
{
    long long count = 0;
    for (int group = 0; group < SaleValueTables::GroupCount && tables.Counts[group] > 0; ++group)
        count = (count == 0 ? 1 : count) * tables.Counts[group];
    return count;
}

// Writes the records into a string of its own, giving up as soon as they pass the size of a row.
class RecordWriter
{
public:
    RecordWriter(const SaleValueTables& tables, const std::string& head)
        : m_tables(tables), m_head(head)
    {
    }

    // Appends the records of every combination that continues ids with values of group and
    // the groups after it; a group without values ends the combination. False once the records
    // no longer fit into a row.
    bool Combine(int group, const std::string& ids)
    {
        const bool lastGroup = group + 1 >= SaleValueTables::GroupCount;
        for (int i = 0; i < m_tables.Counts[group]; ++i) {
            const std::string combined = ids + m_tables.Values[group][i] + ";";
            const bool fits = lastGroup || m_tables.Counts[group + 1] == 0
                                  ? Append(combined)
                                  : Combine(group + 1, combined);
            if (!fits)
                return false;
        }
        return true;
    }

    const std::string& Records() const { return m_records; }

private:
    bool Append(const std::string& ids)
    {
        if (m_head.size() + ids.size() > RowLimits::MaxRowBytes - m_records.size())
            return false;
        m_records += m_head;
        m_records += ids;
        return true;
    }

    const SaleValueTables& m_tables;
    const std::string& m_head;
    std::string m_records;
};

} // namespace

std::string SkuCombiner::RecordPrice(std::string itemPrice)
{
    MarkerSearch::RemoveAll(itemPrice, ".00");
    return itemPrice + ".000000";
}

RowLimits::Fit SkuCombiner::AppendSkuRecords(const SaleValueTables& tables,
                                             const std::string& itemPrice,
                                             const std::string& quantity, std::string& skuString,
                                             std::string& skuTotal)
{
    skuTotal = quantity;
    const long long records = CombinationCount(tables);
    if (records > RowLimits::MaxSkuCombinations)
        return RowLimits::Fit::TooManyCombinations;
    const std::string head = RecordPrice(itemPrice) + ":" + quantity + "::";
    RecordWriter writer(tables, head);
    if (!writer.Combine(0, {}))
        return RowLimits::Fit::TooLarge;
    skuString += writer.Records();
    const long long total = TotalQuantity(QuantityValue(quantity), records);
    if (total > 0)
        skuTotal = std::to_string(total);
    return RowLimits::Fit::Fits;
}
