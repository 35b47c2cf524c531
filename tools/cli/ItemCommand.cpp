/*
 * Maps the item and batch commands onto one HeadlessDownload run. Both check their word count and
 * build the same options; the item command then passes an address with an empty batch, the batch
 * command a filled list without an address.
 */
#include "ItemCommand.h"

#include "HeadlessDownload.h"
#include "platform/CommandLine.h"

#include "batch/BatchList.h"
#include "batch/DownloadedAddresses.h"
#include "platform/ByteFile.h"
#include "platform/CodePage.h"

#include <cstdio>

namespace {

const char* const DescPicturesOff = "no-desc-pictures";

HeadlessDownload::Options OptionsOf(const CommandLine& line)
{
    HeadlessDownload::Options options;
    options.Market = line.Settings();
    options.Keyword = CodePage::Utf8ToGbk(line.Option("keyword").value_or(""));
    options.DescPictures = !line.Flag(DescPicturesOff);
    return options;
}

} // namespace

int RunItemCommand(const CommandLine& line)
{
    if (line.Positional().size() != 2) {
        std::fprintf(stderr, "usage: kelvo-cli item URL [--no-desc-pictures]\n");
        return 2;
    }
    BatchList batch;
    // No batch entry is the target, so the index is -1 and the address names the item.
    return HeadlessDownload(OptionsOf(line))
        .Run(batch, -1, RunScope::SingleItem, line.Positional()[1]);
}

int RunBatchCommand(const CommandLine& line)
{
    if (line.Positional().size() != 2) {
        std::fprintf(stderr,
                     "usage: kelvo-cli batch LISTFILE [--keyword K] [--no-desc-pictures]\n");
        return 2;
    }
    std::string records;
    if (!ByteFile::ReadAll(line.Positional()[1], records)) {
        std::fprintf(stderr, "kelvo-cli: cannot read %s\n", line.Positional()[1].c_str());
        return 1;
    }
    std::string downloaded;
    // The result is not checked: a log that cannot be read does not stop the batch.
    ByteFile::ReadAll(DownloadedAddresses::LiveItemsLog, downloaded);
    // Built before the list, because the records are appended with the same market settings the
    // download uses.
    const HeadlessDownload::Options options = OptionsOf(line);
    BatchList batch;
    batch.AppendListRecords(records, options.Market, DownloadedAddresses(downloaded));
    return HeadlessDownload(options).Run(batch, 0, RunScope::Batch, std::string());
}
