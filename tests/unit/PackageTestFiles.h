#pragma once

#include "FileBytes.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// File helpers of the data package tests.
namespace PackageTestFiles {

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Gbk(const std::string& utf8)
{
    return CodePage::Utf8ToGbk(utf8);
}

inline std::string Fixture(const std::string& name)
{
    return FileBytes(std::filesystem::path(KELVO_FIXTURES_DIR) / "package" / name);
}

inline std::string Hex(const std::string& bytes, std::size_t from, std::size_t count)
{
    std::string hex;
    for (std::size_t i = from; i < bytes.size() && i < from + count; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x ", static_cast<unsigned char>(bytes[i]));
        hex += pair;
    }
    return hex;
}

// Byte-exact comparison that names the first differing offset and shows the bytes around it.
inline testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const std::size_t from = at < 16 ? 0 : at - 16;
    return testing::AssertionFailure()
           << "sizes " << expected.size() << " and " << actual.size() << ", first difference at "
           << at << "\n  expected: " << Hex(expected, from, 48)
           << "\n  actual:   " << Hex(actual, from, 48);
}

// GBK text of UTF-16LE bytes, as a package holds its rows.
inline std::string FromUtf16Le(const std::string& bytes)
{
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return CodePage::Utf16ToGbk(units);
}

// The fields of a GBK row split at its TABs; the last element holds what follows the last TAB.
inline std::vector<std::string> Fields(const std::string& row)
{
    std::vector<std::string> fields(1);
    for (char byte : row) {
        if (byte == '\t')
            fields.emplace_back();
        else
            fields.back() += byte;
    }
    return fields;
}

} // namespace PackageTestFiles
