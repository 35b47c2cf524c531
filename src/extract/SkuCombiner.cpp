#include "SkuCombiner.h"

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

class RecordWriter
{
public:
    RecordWriter(const SaleValueTables& tables, const std::string& head, std::string& skuString)
        : m_tables(tables), m_head(head), m_skuString(skuString)
    {
    }

    // Appends the records of every combination that continues ids with values of group and
    // the groups after it; a group without values ends the combination.
    void Combine(int group, const std::string& ids)
    {
        const bool lastGroup = group + 1 >= SaleValueTables::GroupCount;
        for (int i = 0; i < m_tables.Counts[group]; ++i) {
            const std::string combined = ids + m_tables.Values[group][i] + ";";
            if (lastGroup || m_tables.Counts[group + 1] == 0)
                Append(combined);
            else
                Combine(group + 1, combined);
        }
    }

    long long Records() const { return m_records; }

private:
    void Append(const std::string& ids)
    {
        m_skuString += m_head + ids;
        ++m_records;
    }

    const SaleValueTables& m_tables;
    const std::string& m_head;
    std::string& m_skuString;
    long long m_records = 0;
};

} // namespace

int SkuCombiner::AppendSkuRecords(const SaleValueTables& tables, const std::string& price,
                                  const std::string& quantity, std::string& skuString,
                                  std::string& skuTotal)
{
    const std::string head = price + ".000000:" + quantity + "::";
    RecordWriter writer(tables, head, skuString);
    writer.Combine(0, {});
    skuTotal = quantity;
    const long long total = TotalQuantity(QuantityValue(quantity), writer.Records());
    if (total > 0)
        skuTotal = std::to_string(total);
    return static_cast<int>(writer.Records());
}
