/*
 * Lists, removes and edits the rows of the data package in the current directory. The second word
 * picks the action, and every row name is parsed before the package is touched, so one malformed
 * name refuses the whole command with status 2. Edits share one path: the word layout is checked,
 * PackageRowEdit does the work, and Report prints either the changes or the reason for refusal.
 * Results go to standard output, while messages and summaries go to standard error.
 */
#include "PackageCommand.h"

#include "ConsoleText.h"
#include "platform/ApplicationFiles.h"
#include "platform/CommandLine.h"

#include "package/PackageReview.h"
#include "package/PackageRowEdit.h"
#include "package/PackageRowRemoval.h"
#include "package/PriceMarkup.h"
#include "platform/CodePage.h"

#include <cstdio>
#include <optional>

namespace {

constexpr const char* Usage =
    "usage: kelvo-cli package [remove FILE:ROW... | title FILE:ROW TEXT |\n"
    "                          replace FIND REPLACEMENT [FILE:ROW...] |\n"
    "                          price PERCENT|=PRICE FILE:ROW...]\n";

// The application's own template and banned words serve where the working folder has none.
PackageLayout WorkingFolder()
{
    return PackageLayout(".", ApplicationFiles::PathOf("moban.csv"));
}

// A field of a line: nothing in it may start another field or line.
std::string OneField(const std::string& gbk)
{
    // Replacing single bytes after the conversion cannot split a character, since UTF-8 never uses
    // control bytes inside a multi-byte sequence.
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
    // Standard output may be buffered; flushing keeps the rows ahead of the summary when both
    // streams share a terminal.
    std::fflush(stdout);
    for (const std::string& file : review.UnreadableFiles())
        std::fprintf(stderr, "kelvo-cli: %s cannot be read\n",
                     PackageLayout::DisplayName(file).c_str());
    std::fprintf(stderr, "kelvo-cli: %zu rows in %d files, %d with problems\n",
                 review.Entries().size(), review.FileCount(), review.RowsWithProblems());
    // Usable as a check in scripts: 0 needs every file readable and no row with problems, which a
    // package without rows also meets.
    return review.RowsWithProblems() == 0 && review.UnreadableFiles().empty() ? 0 : 1;
}

// The rows named as FILE:ROW; nothing when one is not (then the usage is shown).
std::optional<std::vector<PackageRowRef>> ReadRows(const std::vector<std::string>& names)
{
    std::vector<PackageRowRef> rows;
    for (const std::string& name : names) {
        PackageRowRef row;
        if (!PackageRowRef::Parse(name, row)) {
            std::fprintf(stderr, "kelvo-cli: %s is not FILE:ROW (for example 1.csv:3)\n%s",
                         name.c_str(), Usage);
            // An empty optional means a bad name, which callers must tell from an empty list:
            // "replace" without rows is valid and yields the latter.
            return std::nullopt;
        }
        rows.push_back(row);
    }
    return rows;
}

int RemoveRows(const std::vector<std::string>& names)
{
    const std::optional<std::vector<PackageRowRef>> rows = ReadRows(names);
    if (!rows)
        return 2;
    const PackageRowRemoval::Result result = PackageRowRemoval(WorkingFolder()).Remove(*rows);
    switch (result.Status) {
    case PackageRowRemoval::Outcome::FolderBusy:
        ConsoleText::PrintReason(PackageRowRemoval::FolderBusyText());
        return 1;
    case PackageRowRemoval::Outcome::NoSuchRow:
        for (const std::string& row : result.Named)
            std::fprintf(stderr, "kelvo-cli: the package has no row %s\n", row.c_str());
        std::fprintf(stderr, "kelvo-cli: nothing was removed\n");
        return 1;
    // Leaves the switch instead of returning, so the counts of what was removed are still printed,
    // but the status is 1.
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

// Why an edit did nothing, on standard error.
void PrintRefusal(const PackageRowEdit::Result& result)
{
    using Outcome = PackageRowEdit::Outcome;
    // The text is used as a printf format with one argument, so it must hold exactly one %s and
    // any literal percent sign must be doubled.
    const auto each = [&result](const char* format) {
        for (const std::string& name : result.Named)
            std::fprintf(stderr, format, name.c_str());
    };
    switch (result.Status) {
    case Outcome::FolderBusy:
        ConsoleText::PrintReason(PackageRowEdit::FolderBusyText());
        break;
    case Outcome::NoSuchRow:
        each("kelvo-cli: the package has no row %s\n");
        break;
    case Outcome::RowNotWhole:
        each("kelvo-cli: row %s is cut short or lacks fields\n");
        break;
    case Outcome::RowChanged:
        ConsoleText::PrintReason(PackageRowEdit::RowChangedText());
        break;
    case Outcome::TitleRefused:
        // The refused name tells the cause: empty stands for an empty search text, a FILE:ROW name
        // for a row whose title would become empty, and other text for the title text itself.
        for (const std::string& name : result.Named) {
            PackageRowRef row;
            if (name.empty())
                std::fprintf(stderr, "kelvo-cli: the text to find is empty\n");
            else if (PackageRowRef::Parse(name, row))
                std::fprintf(stderr, "kelvo-cli: the title of row %s would be empty\n",
                             name.c_str());
            else
                std::fprintf(stderr,
                             "kelvo-cli: a title cannot hold \"%s\" (GBK only, no TAB or line "
                             "break)\n",
                             name.c_str());
        }
        break;
    case Outcome::PriceRefused:
        each("kelvo-cli: %s is no price change (a percentage from 1 to 1000, or =PRICE with "
             "at most two decimals)\n");
        break;
    case Outcome::NotWritten:
        each("kelvo-cli: %s could not be written\n");
        break;
    case Outcome::NothingToUndo:
    case Outcome::Changed:
        break;
    }
    std::fprintf(stderr, "kelvo-cli: nothing was changed\n");
}

// Prints each row's field before and after (UTF-8); exit status 0 when all was done, 1 when
// nothing was.
int Report(const PackageRowEdit::Result& result, const char* changed)
{
    if (result.Status != PackageRowEdit::Outcome::Changed) {
        PrintRefusal(result);
        return 1;
    }
    for (const PackageRowEdit::FieldChange& change : result.Changes)
        std::printf("%s\t%s → %s\n", change.Row.Name().c_str(), OneField(change.Before).c_str(),
                    OneField(change.After).c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "kelvo-cli: changed %s of %zu rows\n", changed, result.Changes.size());
    return 0;
}

std::vector<PackageRowPick> Picks(const std::vector<PackageRowRef>& rows)
{
    std::vector<PackageRowPick> picks;
    for (const PackageRowRef& row : rows)
        picks.push_back({row, std::nullopt});
    return picks;
}

// "110" or "110%" is a percentage of each price, "=59.90" one price for all; nothing when the
// text is neither.
std::optional<PriceChange> ReadPriceChange(const std::string& text)
{
    // The text after "=" is passed on unchecked; a price the edit does not accept comes back as
    // PriceRefused.
    if (!text.empty() && text[0] == '=')
        return PriceChange::To(text.substr(1));
    // Drops one trailing percent sign: "110%" and "110" both give "110", while "%" alone leaves
    // nothing and is refused below.
    const std::string digits =
        !text.empty() && text.back() == '%' ? text.substr(0, text.size() - 1) : text;
    // Nine digits, at most 999999999, fit in an int, so std::stoi below cannot throw for range.
    // Whether the percentage makes sense is not decided here.
    constexpr std::size_t MostPercentDigits = 9;
    if (digits.empty() || digits.size() > MostPercentDigits ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return PriceChange::ByPercent(std::stoi(digits));
}

// The words of an edit: what it is, its values, then the rows.
struct EditWords
{
    std::size_t Values; // the words after "package WHAT" before the rows
    bool RowsNeeded;    // false: every row when none is named
    // Exactly one row, which stands among the values as words[2], so no words may follow them.
    bool OneRow;
};

int EditRows(const std::vector<std::string>& words)
{
    const std::string& what = words[1];
    // Any word other than "title" and "replace" gets the price layout, so the caller must let only
    // the three known actions through.
    const EditWords form = what == "title"     ? EditWords{2, true, true}
                           : what == "replace" ? EditWords{2, false, false}
                                               : EditWords{1, true, false};
    // Skips "package" and the action. For "price 110 1.csv:3" the rows start at index 3 and one is
    // found; for "title 1.csv:3 TEXT" the index is 4, equal to the word count.
    const std::size_t rowsAt = 2 + form.Values;
    const std::size_t rowCount = words.size() < rowsAt ? 0 : words.size() - rowsAt;
    const bool rowsFit = form.OneRow ? words.size() == rowsAt : !form.RowsNeeded || rowCount > 0;
    // This check also keeps words.begin() + rowsAt within the vector and words[2] and words[3]
    // valid below.
    if (words.size() < rowsAt || !rowsFit) {
        std::fprintf(stderr, "%s", Usage);
        return 2;
    }
    // The title's row comes before its text.
    std::vector<std::string> rowNames(words.begin() + static_cast<long>(rowsAt), words.end());
    if (form.OneRow)
        rowNames = {words[2]};
    // For a title this holds exactly one row, which makes rows->front() valid.
    const std::optional<std::vector<PackageRowRef>> rows = ReadRows(rowNames);
    if (!rows)
        return 2;
    PackageRowEdit edit(WorkingFolder(), PackageRowEdit::UndoFiles::None);
    if (what == "title")
        return Report(edit.SetTitle({rows->front(), std::nullopt}, words[3]), "the title");
    if (what == "replace")
        return Report(edit.Replace(words[2], words[3], Picks(*rows)), "the titles");
    const std::optional<PriceChange> change = ReadPriceChange(words[2]);
    if (!change) {
        std::fprintf(stderr, "kelvo-cli: %s is neither PERCENT nor =PRICE\n%s", words[2].c_str(),
                     Usage);
        return 2;
    }
    return Report(edit.SetPrices(*change, Picks(*rows)), "the prices");
}

} // namespace

int RunPackageCommand(const CommandLine& line)
{
    // The first word is the command's own name, so a single word means no action was given. The
    // tests below read words[1] and rely on there being at least two.
    const std::vector<std::string>& words = line.Positional();
    if (words.size() == 1)
        return ListRows();
    // "remove" without rows matches no branch and ends at the usage text.
    if (words[1] == "remove" && words.size() > 2)
        return RemoveRows(std::vector<std::string>(words.begin() + 2, words.end()));
    if (words[1] == "title" || words[1] == "replace" || words[1] == "price")
        return EditRows(words);
    std::fprintf(stderr, "%s", Usage);
    return 2;
}
