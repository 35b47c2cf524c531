#include "PackageCommand.h"

#include "ConsoleText.h"
#include "platform/ApplicationFiles.h"
#include "platform/CommandLine.h"

#include "package/PackageReview.h"
#include "package/PackageRowRemoval.h"
#include "platform/CodePage.h"

#include <cstdio>

namespace {

constexpr const char* Usage = "usage: kelvo-cli package [remove FILE:ROW...]\n";

// The application's own template and banned words serve where the working folder has none.
PackageLayout WorkingFolder()
{
    return PackageLayout(".", ApplicationFiles::PathOf("moban.csv"));
}

// A field of a line: nothing in it may start another field or line.
std::string OneField(const std::string& gbk)
{
    std::string field = CodePage::GbkToUtf8(gbk);
    for (char& c : field) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return field;
}

int ListRows()
{
    PackageReview review(WorkingFolder());
    review.Refresh();
    for (const PackageEntry& entry : review.Entries()) {
        std::printf("%s\t%d\t%s\t%s\t%s\t%s\n", entry.File.c_str(), entry.Row,
                    OneField(entry.Title).c_str(), OneField(entry.Price).c_str(),
                    OneField(entry.Category).c_str(),
                    PackageProblem::Words(entry.Problems).c_str());
    }
    std::fflush(stdout);
    for (const std::string& file : review.UnreadableFiles())
        std::fprintf(stderr, "kelvo-cli: %s cannot be read\n",
                     PackageLayout::DisplayName(file).c_str());
    std::fprintf(stderr, "kelvo-cli: %zu rows in %d files, %d with problems\n",
                 review.Entries().size(), review.FileCount(), review.RowsWithProblems());
    return review.RowsWithProblems() == 0 && review.UnreadableFiles().empty() ? 0 : 1;
}

int RemoveRows(const std::vector<std::string>& names)
{
    std::vector<PackageRowRef> rows;
    for (const std::string& name : names) {
        PackageRowRef row;
        if (!PackageRowRef::Parse(name, row)) {
            std::fprintf(stderr, "kelvo-cli: %s is not FILE:ROW (for example 1.csv:3)\n%s",
                         name.c_str(), Usage);
            return 2;
        }
        rows.push_back(row);
    }
    const PackageRowRemoval::Result result = PackageRowRemoval(WorkingFolder()).Remove(rows);
    switch (result.Status) {
    case PackageRowRemoval::Outcome::FolderBusy:
        ConsoleText::PrintReason(PackageRowRemoval::FolderBusyText());
        return 1;
    case PackageRowRemoval::Outcome::NoSuchRow:
        for (const std::string& row : result.Named)
            std::fprintf(stderr, "kelvo-cli: the package has no row %s\n", row.c_str());
        std::fprintf(stderr, "kelvo-cli: nothing was removed\n");
        return 1;
    case PackageRowRemoval::Outcome::NotWritten:
        for (const std::string& file : result.Named)
            std::fprintf(stderr, "kelvo-cli: %s could not be written; its rows stay\n",
                         PackageLayout::DisplayName(file).c_str());
        break;
    case PackageRowRemoval::Outcome::Removed:
        break;
    }
    std::fprintf(stderr, "kelvo-cli: removed %d rows and %d pictures\n", result.Rows,
                 result.Pictures);
    return result.Status == PackageRowRemoval::Outcome::Removed ? 0 : 1;
}

} // namespace

int RunPackageCommand(const CommandLine& line)
{
    const std::vector<std::string>& words = line.Positional();
    if (words.size() == 1)
        return ListRows();
    if (words[1] == "remove" && words.size() > 2)
        return RemoveRows(std::vector<std::string>(words.begin() + 2, words.end()));
    std::fprintf(stderr, "%s", Usage);
    return 2;
}
