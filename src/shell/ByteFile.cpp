/*
 * Moves whole files between disk and a string in binary mode, reporting failure as 0.
 */
#include "shell/ByteFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ByteFile {

int ReadAll(const std::string& path, std::string& out)
{
    out.clear();
    std::error_code ignored;
    // On Linux a directory can be opened for reading and would pass for an empty file.
    if (std::filesystem::is_directory(path, ignored))
        return 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return 0;
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return 1;
}

int WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return 0;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a failed write may show only afterwards.
    file.close();
    return file ? 1 : 0;
}

} // namespace ByteFile
