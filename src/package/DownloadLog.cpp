/*
 * Appends text to the log and counts its ";" marks, opening the file anew in each call.
 */
#include "DownloadLog.h"

#include <algorithm>
#include <fstream>
#include <iterator>

DownloadLog::DownloadLog(std::string path) : m_path(std::move(path)) {}

int DownloadLog::LogDownloadedAddress(const std::string& text) const
{
    std::ofstream log(m_path, std::ios::binary | std::ios::app);
    log.write(text.data(), static_cast<std::streamsize>(text.size()));
    log.close();
    // The stream keeps a failure from opening, writing or closing, so one test covers all three.
    return log ? 1 : 0;
}

int DownloadLog::CountDownloadHistory() const
{
    std::ifstream log(m_path, std::ios::binary);
    if (!log) {
        std::ofstream(m_path, std::ios::binary | std::ios::app);
        return 0;
    }
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    // Keeps begin() + 1 valid for an empty log; ";a;b;" counts 2.
    if (text.size() < 2)
        return 0;
    return static_cast<int>(std::count(text.begin() + 1, text.end(), ';'));
}
