#pragma once

#include "BatchList.h"

#include <string>
#include <vector>

// The history list file "historylist.txt" of the working folder: records "title*#key@#" one after
// another, in GBK, the key an archive key. Titles and keys are stored as they are, with no
// substitution.
class HistoryListFile
{
public:
    static constexpr const char* Name = "historylist.txt";

    // The records of the file at path as batch entries, not downloaded; a record cut short at
    // the end is left out. False when the file cannot be read.
    static bool ReadAll(const std::string& path, std::vector<BatchEntry>& entries);
};
