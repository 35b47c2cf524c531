/*
 * Picks the command named by the first positional argument from a table and runs it, its return
 * value becoming the exit status. The same table supplies the usage text, so an entry added there
 * is both callable and listed. Commands that need the browser engine exist only when
 * KELVO_CLI_BROWSER is defined.
 */
#include "ExtractCommand.h"
#include "FetchCommand.h"
#include "PackageCommand.h"
#include "WorkFileCheck.h"
#include "platform/CommandLine.h"
#ifdef KELVO_CLI_BROWSER
#include "HistoryBatchCommand.h"
#include "HistoryCommand.h"
#include "ItemCommand.h"
#include "ShopCommand.h"
#endif

#include <cstdio>
#include <cstring>

namespace {

struct Command
{
    const char* Name;
    int (*Run)(const CommandLine& line);
    const char* Usage;
    // It downloads or lists in the working folder: its files must be files.
    bool WorkFolder{false};
};

// Entries that leave out the last value get WorkFolder false, as fetch, extract and package do;
// their files are not checked before they run.
const Command Commands[] = {
    {"fetch", RunFetchCommand, "fetch URL [--until MARKER] [--out FILE]"},
    {"extract", RunExtractCommand, "extract PAGE [--url URL] [--text TEXTFILE] [--title TITLE]"},
    {"package", RunPackageCommand,
     "package [remove FILE:ROW... | title FILE:ROW TEXT | replace FIND REPLACEMENT [FILE:ROW...] "
     "| price PERCENT|=PRICE FILE:ROW...]"},
#ifdef KELVO_CLI_BROWSER
    {"item", RunItemCommand, "item URL [--no-desc-pictures]", true},
    {"batch", RunBatchCommand, "batch LISTFILE [--keyword K] [--no-desc-pictures]", true},
    {"shop", RunShopCommand, "shop ADDRESS [--from N] [--wait SECONDS]", true},
    {"history-batch", RunHistoryBatchCommand,
     "history-batch [--keyword K] [--all] [--cookies FILE]", true},
    {"history", RunHistoryCommand, "history [--from N] [--to M] [--cookies FILE]", true},
#endif
};

int PrintUsage()
{
    std::fprintf(stderr, "usage: kelvo-cli [--proxy HOST:PORT] COMMAND ...\ncommands:\n");
    for (const Command& command : Commands)
        std::fprintf(stderr, "  %s\n", command.Usage);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The options listed here are the ones that the usage lines show without a value.
    CommandLine line(argc, argv, "kelvo-cli", {"no-desc-pictures", "all"});
    if (line.Positional().empty())
        return PrintUsage();
    for (const Command& command : Commands) {
        if (line.Positional().front() != command.Name)
            continue;
        // This comes before the command checks its own arguments, so a folder in the place of a
        // work file gives status 1 even when the usage is wrong too.
        if (command.WorkFolder && !WorkFileCheck::AllAreFiles(line))
            return 1;
        return command.Run(line);
    }
    return PrintUsage();
}
