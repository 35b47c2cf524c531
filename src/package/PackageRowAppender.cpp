#include "PackageRowAppender.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

PackageRowAppender::Outcome WhyNotOpened(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error) ? PackageRowAppender::NotWritable
                                   : PackageRowAppender::NoPackage;
}

bool WriteAtEnd(std::FILE* file, const char* data, std::size_t size)
{
    return std::fwrite(data, 1, size, file) == size && std::fflush(file) == 0;
}

} // namespace

PackageRowAppender::PackageRowAppender(WideBuffer buffer) : m_buffer(std::move(buffer)) {}

PackageRowAppender::Outcome PackageRowAppender::AppendRowToPackage(const std::string& packagePath,
                                                                   const std::string& rowText)
{
    if (!m_buffer.Fill(rowText))
        return NoBuffer;
    std::FILE* file = std::fopen(packagePath.c_str(), "r+b");
    if (!file)
        return WhyNotOpened(packagePath);
    const bool positioned = std::fseek(file, 0, SEEK_END) == 0;
    const long before = std::ftell(file);
    const bool written =
        positioned && before >= 0 && WriteAtEnd(file, m_buffer.RowData(), m_buffer.RowBytes());
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return Written;
    if (before >= 0) {
        std::error_code error;
        fs::resize_file(packagePath, static_cast<std::uintmax_t>(before), error);
    }
    return NotWritable;
}
