#pragma once

#include <array>
#include <string>

// The sale property value ids of the item being written, one table per sale property group in
// page order, each filled from index 0 without gaps. Rebuilt for every item.
struct SaleValueTables
{
    static constexpr int GroupCount = 4;
    static constexpr int ValuesPerGroup = 20;

    std::array<std::array<std::string, ValuesPerGroup>, GroupCount> Values;
    std::array<int, GroupCount> Counts{};

    void Clear() { *this = SaleValueTables{}; }
    // Stores a value id at the group's next free index. Returns 0 when the table is full.
    int Add(int group, const std::string& valueId)
    {
        if (Counts[group] >= ValuesPerGroup)
            return 0;
        Values[group][Counts[group]++] = valueId;
        return 1;
    }
};
