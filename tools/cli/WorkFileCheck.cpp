/*
 * Collects the names of the files a command will touch, the fixed ones and those from its
 * arguments, and asks the file system what each one is. Nothing is opened or changed here; the
 * result is a yes or no, with a line on standard error for each folder or special file.
 */
#include "WorkFileCheck.h"

#include "platform/CommandLine.h"

#include "batch/BatchList.h"
#include "batch/DownloadedAddresses.h"
#include "platform/ByteFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The command line must hold at least the command's name: begin() + 1 skips it and would be
// invalid on an empty list.
std::vector<std::string> FilesOf(const CommandLine& line)
{
    std::vector<std::string> files = {DownloadedAddresses::LiveItemsLog,
                                      DownloadedAddresses::ArchivedItemsLog,
                                      BatchList::ShopListFile,
                                      BatchList::HistoryListFile,
                                      "set.txt",
                                      "market.ini"};
    // Addresses among the arguments name nothing in the folder and pass.
    files.insert(files.end(), line.Positional().begin() + 1, line.Positional().end());
    if (const auto cookies = line.Option("cookies"))
        files.push_back(*cookies);
    return files;
}

} // namespace

bool WorkFileCheck::AllAreFiles(const CommandLine& line)
{
    // The loop does not stop at the first bad name, so one run reports them all.
    bool allFiles = true;
    for (const std::string& file : FilesOf(line)) {
        const ByteFile::Kind kind = ByteFile::KindOf(file);
        if (kind == ByteFile::Kind::Folder)
            std::fprintf(stderr, "kelvo-cli: %s is a folder, not a file\n", file.c_str());
        else if (kind == ByteFile::Kind::Special)
            std::fprintf(stderr, "kelvo-cli: %s is a FIFO or a device, not a file\n", file.c_str());
        allFiles = allFiles && (kind == ByteFile::Kind::Missing || kind == ByteFile::Kind::Regular);
    }
    return allFiles;
}
