/*
 * Changes titles and prices in the package files and can take the last change back. Each request
 * becomes a RowChanger, which EditPlanner runs over the rows asked for, collecting byte splices
 * and a list of changes, or a refusal. Change() does this under the package lock and writes only
 * when nothing was refused, so one refused row stops the whole request. With UndoFiles::Keep, what
 * was written is remembered in m_kept for Undo(), until the next change that writes, an Undo() or
 * the destructor forgets it.
 */
#include "PackageRowEdit.h"

#include "PackageChangeLock.h"
#include "PackageLines.h"
#include "PackageRowBuilder.h"
#include "PendingRow.h"
#include "PriceMarkup.h"
#include "platform/ByteFile.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

// The changes a request makes to the rows it names, found by reading the files they are in,
// every splice made before anything is written.
struct PackageEditPlan
{
    PackageRowEdit::Result Planned;
    // By file name. Rows are read in file order and their fields handed over in column order, so a
    // file's splices stand in ascending order and do not overlap.
    std::map<std::string, std::vector<ByteSplice>> Splices;
};

namespace {

namespace Column = PackageRowBuilder::Column;
using Outcome = PackageRowEdit::Outcome;
using Result = PackageRowEdit::Result;

constexpr std::size_t MostPriceDecimals = 2;

// What stands for a character that may not be in a title, when a refusal names it.
struct ForbiddenCharacter
{
    char Character;
    const char* Name;
};
constexpr ForbiddenCharacter ForbiddenInTitles[] = {{'\t', "\\t"}, {'\n', "\\n"}, {'\r', "\\r"}};

// Keeps the most fundamental refusal met (the lowest outcome) and the names of all of its kind.
void Refuse(Result& result, Outcome status, const std::string& name)
{
    // Changed doubles as the state before any refusal. A lower outcome that comes later throws
    // away the names gathered so far, an equal one adds its name, a higher one is ignored.
    if (result.Status == Outcome::Changed || status < result.Status) {
        result.Status = status;
        result.Named.clear();
    }
    if (status == result.Status)
        result.Named.push_back(name);
}

Result Refused(Outcome status, const std::string& name)
{
    Result result;
    Refuse(result, status, name);
    return result;
}

// A text the seller typed for a title (UTF-8) as a row holds it, or the first character of it
// that a title cannot hold.
struct TitleText
{
    std::u16string Units;
    std::optional<std::string> Refused;
};

// Reads the lead byte alone: 0xe4 gives 3. A continuation byte, which can start no character,
// gives 2, and the check in ReadTitleText() then turns the piece down.
std::size_t Utf8Length(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
}

// A byte that starts no UTF-8 character, named as "\xNN".
std::string ByteName(unsigned char byte)
{
    constexpr const char* Digits = "0123456789abcdef";
    return std::string("\\x") + Digits[byte >> 4] + Digits[byte & 0xf];
}

TitleText ReadTitleText(const std::string& utf8)
{
    for (std::size_t at = 0; at < utf8.size();) {
        // Goes character by character instead of checking the text as a whole, so that a refusal
        // can name the very character it is about.
        const std::size_t length = Utf8Length(static_cast<unsigned char>(utf8[at]));
        const std::string character = utf8.substr(at, length);
        if (!CodePage::IsWellFormedUtf8(character))
            return {{}, ByteName(static_cast<unsigned char>(utf8[at]))};
        for (const ForbiddenCharacter& forbidden : ForbiddenInTitles) {
            if (character[0] == forbidden.Character)
                return {{}, std::string(forbidden.Name)};
        }
        // A character that GBK lacks does not survive the way there and back, so it is refused
        // here instead of reaching the file as something else.
        if (CodePage::GbkToUtf8(CodePage::Utf8ToGbk(character)) != character)
            return {{}, character};
        at += length;
    }
    return {CodePage::GbkToUtf16(CodePage::Utf8ToGbk(utf8)), std::nullopt};
}

std::string LeBytes(std::u16string_view units)
{
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xff);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Where the fields of a whole row's text stand, in code units: each field is followed by a TAB.
struct FieldSpan
{
    std::size_t Begin;
    std::size_t End;
};

std::vector<FieldSpan> WholeRowFields(std::u16string_view text)
{
    std::vector<FieldSpan> spans;
    std::size_t start = 0;
    for (std::size_t tab = text.find(u'\t'); tab != std::u16string_view::npos;
         tab = text.find(u'\t', start)) {
        spans.push_back({start, tab});
        start = tab + 1;
    }
    // An empty result means that the row is not whole. Each field ends in a TAB, so the last TAB
    // must be the text's last unit: "a\tb\t" splits into 0-1 and 2-3 with start at 4, its size,
    // while "a\tb" leaves start at 2 of 3. The number of fields must also be the one BuildRow()
    // writes.
    if (start != text.size() || spans.size() != PackageRowBuilder::FieldCount)
        spans.clear();
    return spans;
}

// A field's text without the double quotes it may stand between, and those quotes.
struct QuotedField
{
    std::u16string_view Open;
    std::u16string_view Inner;
    std::u16string_view Close;
};

// The parts are views into the row's text and hold only as long as it does. A lone quote is
// shorter than two units and counts as plain text.
QuotedField Unquote(std::u16string_view field)
{
    if (field.size() >= 2 && field.front() == u'"' && field.back() == u'"')
        return {field.substr(0, 1), field.substr(1, field.size() - 2),
                field.substr(field.size() - 1)};
    return {{}, field, {}};
}

// The GBK text of units that GBK holds exactly; nothing when a unit would turn into "?".
std::optional<std::string> ExactGbk(std::u16string_view units)
{
    std::string gbk = CodePage::Utf16ToGbk(units);
    if (CodePage::GbkToUtf16(gbk) != units)
        return std::nullopt;
    return gbk;
}

// What a change makes of one whole row: its new fields in column order and the field the seller
// sees change, or why the row is refused.
struct RowChange
{
    // Three results are possible: a refusal, a change with Fields filled, or neither, in which
    // case the row is left as it is and not reported.
    std::optional<Outcome> Refusal;
    std::string Refused;
    std::vector<std::pair<int, std::u16string>> Fields;
    std::u16string Before;
    std::u16string After;
};

using RowChanger = std::function<RowChange(const std::vector<std::u16string_view>& fields)>;

RowChange NewTitle(const std::u16string_view old, std::u16string title)
{
    RowChange change;
    if (title.empty()) {
        change.Refusal = Outcome::TitleRefused;
        return change;
    }
    if (title == old)
        return change;
    change.Before = std::u16string(old);
    change.After = title;
    change.Fields.emplace_back(Column::Title, std::move(title));
    return change;
}

// The row's prices after pricing: its price field and its stock-keeping string.
RowChange NewPrices(const std::vector<std::u16string_view>& fields,
                    const std::function<std::string(const std::string&)>& price,
                    const std::function<std::string(const std::string&)>& skuString)
{
    RowChange change;
    const QuotedField sku = Unquote(fields[Column::SkuCombinations]);
    const std::optional<std::string> oldPrice = ExactGbk(fields[Column::Price]);
    const std::optional<std::string> oldSku = ExactGbk(sku.Inner);
    // The pricing works on GBK text and its result is written back, so a unit that GBK lacks would
    // come back as "?"; the row is refused before that can happen.
    if (!oldPrice || !oldSku) {
        change.Refusal = Outcome::PriceRefused;
        return change;
    }
    const std::u16string newPrice = CodePage::GbkToUtf16(price(*oldPrice));
    const std::u16string newSku = CodePage::GbkToUtf16(skuString(*oldSku));
    if (newPrice != fields[Column::Price])
        change.Fields.emplace_back(Column::Price, newPrice);
    if (newSku != sku.Inner)
        change.Fields.emplace_back(Column::SkuCombinations,
                                   std::u16string(sku.Open) + newSku + std::u16string(sku.Close));
    // Before and After show the price field even when only the stock-keeping string has changed;
    // the two are then equal.
    if (!change.Fields.empty()) {
        change.Before = std::u16string(fields[Column::Price]);
        change.After = newPrice;
    }
    return change;
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A price a seller may give: digits with at most two decimals, more than nothing.
bool IsFixedPrice(const std::string& price)
{
    const std::size_t dot = price.find('.');
    const std::string_view whole = std::string_view(price).substr(0, dot);
    const std::string_view cents =
        dot == std::string::npos ? std::string_view() : std::string_view(price).substr(dot + 1);
    // "59.90" counts as 2 decimals and 4 digits. "59." and ".5" fail because each side of a dot
    // needs a digit, "0.00" because a digit other than 0 is needed. Without a dot, whole is the
    // entire text.
    return IsDigits(whole) && (dot == std::string::npos || IsDigits(cents)) &&
           cents.size() <= MostPriceDecimals &&
           whole.size() + cents.size() <= PriceMarkup::MostPriceDigits &&
           price.find_first_of("123456789") != std::string::npos;
}

// Reads the files that hold the wanted rows, runs a changer on each of these rows and collects
// splices and refusals without writing. It keeps only a reference to the layout, which must
// outlive it.
class EditPlanner
{
public:
    // rows: the rows to change; every row of the package when empty.
    EditPlanner(const PackageLayout& layout, const std::vector<PackageRowPick>& rows)
        : m_layout(layout), m_everyRow(rows.empty())
    {
        // A row picked twice is planned once, with the digest of its last pick.
        for (const PackageRowPick& pick : rows)
            m_wanted[pick.Row.File][pick.Row.Row] = pick.Digest;
    }

    PackageEditPlan Plan(const RowChanger& changer)
    {
        PackageEditPlan plan;
        std::vector<std::string> files;
        if (m_everyRow) {
            files = m_layout.PackageNames();
        } else {
            for (const auto& [file, rows] : m_wanted)
                files.push_back(file);
        }
        for (const std::string& file : files)
            PlanFile(file, changer, plan);
        return plan;
    }

private:
    void PlanFile(const std::string& file, const RowChanger& changer, PackageEditPlan& plan)
    {
        std::set<int> seen;
        int row = 0;
        const std::string path = m_layout.PackagePath(file);
        const bool read = PackageLines::ForEach(path, [&](const PackageLine& line) {
            if (line.Header)
                return;
            // Counts as PackageReview::ReadFile() does, lines that are not whole included;
            // otherwise one number would mean different rows in the list and here.
            ++row;
            const std::optional<std::optional<std::size_t>> digest = Wanted(file, row);
            if (!digest)
                return;
            seen.insert(row);
            PlanRow(PackageRowRef{file, row}, line, *digest, changer, plan);
        });
        // A missing file is not refused as a file: none of its rows were seen, so each row asked
        // for is reported as NoSuchRow below. When every row is meant, it is passed over.
        if (!read && ByteFile::KindOf(path) != ByteFile::Kind::Missing)
            Refuse(plan.Planned, Outcome::NotWritten, file);
        if (m_everyRow)
            return;
        for (const auto& [wanted, digest] : m_wanted[file]) {
            if (!seen.count(wanted))
                Refuse(plan.Planned, Outcome::NoSuchRow, PackageRowRef{file, wanted}.Name());
        }
    }

    // The digest the caller read the row with when the row is asked for.
    std::optional<std::optional<std::size_t>> Wanted(const std::string& file, int row) const
    {
        // A filled outer value around an empty inner one: the row is wanted and no digest has to
        // match. Returning nullopt here, as below, would mean that the row is not wanted.
        if (m_everyRow)
            return std::optional<std::size_t>();
        const auto rows = m_wanted.find(file);
        if (rows == m_wanted.end())
            return std::nullopt;
        const auto digest = rows->second.find(row);
        if (digest == rows->second.end())
            return std::nullopt;
        return digest->second;
    }

    void PlanRow(const PackageRowRef& ref, const PackageLine& line,
                 const std::optional<std::size_t>& digest, const RowChanger& changer,
                 PackageEditPlan& plan) const
    {
        const std::vector<FieldSpan> spans =
            line.Overlong || !line.EndsInLf ? std::vector<FieldSpan>() : WholeRowFields(line.Text);
        if (spans.empty()) {
            // A row cut short is no row to change; among every row it is passed over.
            if (!m_everyRow)
                Refuse(plan.Planned, Outcome::RowNotWhole, ref.Name());
            return;
        }
        // The digest PackageEntry gives the row it reads.
        if (digest && *digest != std::hash<std::u16string>()(line.Text)) {
            // The row's text is no longer what the caller saw, or its number now belongs to
            // another row. A pick without a digest skips this check.
            Refuse(plan.Planned, Outcome::RowChanged, ref.Name());
            return;
        }
        std::vector<std::u16string_view> fields;
        const std::u16string_view text(line.Text);
        for (const FieldSpan& span : spans)
            fields.push_back(text.substr(span.Begin, span.End - span.Begin));
        RowChange change = changer(fields);
        if (change.Refusal) {
            Refuse(plan.Planned, *change.Refusal,
                   change.Refused.empty() ? ref.Name() : change.Refused);
            return;
        }
        if (change.Fields.empty())
            return;
        // The file's entry is made only now, after the row has proved to change; Change() takes an
        // empty Splices as nothing to write.
        std::vector<ByteSplice>& splices = plan.Splices[ref.File];
        for (auto& [column, units] : change.Fields) {
            const FieldSpan& span = spans[static_cast<std::size_t>(column)];
            // Spans count code units, the file counts bytes: a field at units 10 to 15 of a line
            // that begins at byte 200 covers bytes 220 to 230. All offsets are those of the file
            // before the change, whatever the length of the new texts.
            splices.push_back({line.Begin + 2 * static_cast<std::int64_t>(span.Begin),
                               line.Begin + 2 * static_cast<std::int64_t>(span.End),
                               LeBytes(units)});
        }
        plan.Planned.Changes.push_back(
            {ref, CodePage::Utf16ToGbk(change.Before), CodePage::Utf16ToGbk(change.After)});
    }

    const PackageLayout& m_layout;
    bool m_everyRow;
    std::map<std::string, std::map<int, std::optional<std::size_t>>> m_wanted;
};

// The changer of Replace: every occurrence of find in a title becomes replacement.
RowChanger TitleReplacer(std::u16string find, std::u16string replacement)
{
    return [find = std::move(find),
            replacement = std::move(replacement)](const std::vector<std::u16string_view>& fields) {
        const std::u16string_view old = fields[Column::Title];
        std::u16string title;
        std::size_t start = 0;
        // The search runs over the old title from behind the last match, so inserted text is not
        // searched again: "a" to "aa" turns "aba" into "aabaa". An empty find would leave start
        // where it is and the loop would not end; PlanTitleReplace() refuses it beforehand.
        for (std::size_t at = old.find(find); at != std::u16string_view::npos;
             at = old.find(find, start)) {
            title.append(old.substr(start, at - start));
            title += replacement;
            start = at + find.size();
        }
        // A match is at least one unit long, so start is still 0 only when there was none.
        if (start == 0)
            return RowChange();
        title.append(old.substr(start));
        return NewTitle(old, std::move(title));
    };
}

PackageEditPlan PlanTitleReplace(const PackageLayout& layout, const std::string& find,
                                 const std::string& replacement,
                                 const std::vector<PackageRowPick>& rows)
{
    TitleText findText = ReadTitleText(find);
    TitleText replacementText = ReadTitleText(replacement);
    for (const TitleText* text : {&findText, &replacementText}) {
        if (text->Refused)
            return {Refused(Outcome::TitleRefused, *text->Refused), {}};
    }
    if (findText.Units.empty())
        return {Refused(Outcome::TitleRefused, {}), {}};
    return EditPlanner(layout, rows)
        .Plan(TitleReplacer(std::move(findText.Units), std::move(replacementText.Units)));
}

} // namespace

PriceChange PriceChange::ByPercent(int percent)
{
    PriceChange change;
    change.How = Kind::Percent;
    change.Percent = percent;
    return change;
}

PriceChange PriceChange::To(std::string price)
{
    PriceChange change;
    change.How = Kind::Fixed;
    change.Price = std::move(price);
    return change;
}

PackageRowEdit::PackageRowEdit(PackageLayout layout, UndoFiles undo)
    : m_layout(std::move(layout)), m_undo(undo)
{
}

PackageRowEdit::~PackageRowEdit()
{
    Forget();
}

std::string PackageRowEdit::FolderBusyText()
{
    return CodePage::Utf8ToGbk("正在下载宝贝,请等下载完成后再修改!");
}

std::string PackageRowEdit::RowChangedText()
{
    return CodePage::Utf8ToGbk("数据包已经改变,请重新选择要修改的宝贝");
}

PackageRowEdit::Result PackageRowEdit::SetTitle(const PackageRowPick& row, const std::string& title)
{
    // An empty title has no character to refuse and passes here; NewTitle() turns it down when the
    // row is planned.
    TitleText text = ReadTitleText(title);
    if (text.Refused)
        return Refused(Outcome::TitleRefused, *text.Refused);
    return Change([this, &row, &text] {
        return EditPlanner(m_layout, {row})
            .Plan([&text](const std::vector<std::u16string_view>& fields) {
                return NewTitle(fields[Column::Title], text.Units);
            });
    });
}

PackageRowEdit::Result PackageRowEdit::PlanReplace(const std::string& find,
                                                   const std::string& replacement,
                                                   const std::vector<PackageRowPick>& rows) const
{
    // Takes no lock and writes nothing. The package may change before Replace() is called, which
    // plans anew instead of using this result.
    return PlanTitleReplace(m_layout, find, replacement, rows).Planned;
}

PackageRowEdit::Result PackageRowEdit::Replace(const std::string& find,
                                               const std::string& replacement,
                                               const std::vector<PackageRowPick>& rows)
{
    return Change([&] { return PlanTitleReplace(m_layout, find, replacement, rows); });
}

PackageRowEdit::Result PackageRowEdit::SetPrices(const PriceChange& change,
                                                 const std::vector<PackageRowPick>& rows)
{
    if (change.How == PriceChange::Kind::Percent) {
        const std::string percent = std::to_string(change.Percent);
        if (PriceMarkup::ReadPercent(percent) == 0)
            return Refused(Outcome::PriceRefused, percent + "%");
        const PriceMarkup markup(percent);
        return Change([&] {
            return EditPlanner(m_layout, rows)
                .Plan([&markup](const std::vector<std::u16string_view>& fields) {
                    return NewPrices(
                        fields, [&markup](const std::string& price) { return markup.Price(price); },
                        [&markup](const std::string& sku) { return markup.SkuString(sku); });
                });
        });
    }
    if (!IsFixedPrice(change.Price))
        return Refused(Outcome::PriceRefused, change.Price);
    const std::string& price = change.Price;
    return Change([&] {
        return EditPlanner(m_layout, rows)
            .Plan([&price](const std::vector<std::u16string_view>& fields) {
                // Each row gets the same price whatever it had: "59" is written as "59.000000",
                // "59.90" as it stands. A price field that already holds this text causes no
                // splice.
                return NewPrices(
                    fields,
                    [&price](const std::string&) { return PackageRowBuilder::PriceField(price); },
                    [&price](const std::string& sku) {
                        return PriceMarkup::FixedSkuString(sku, price);
                    });
            });
    });
}

PackageRowEdit::Result PackageRowEdit::Change(const std::function<PackageEditPlan()>& plan)
{
    // Held until the method returns. The plan has to be made inside it, since its splices are
    // offsets that a change between planning and writing would shift.
    const PackageChangeLock lock(m_layout);
    if (lock.Status() == PackageChangeLock::State::FolderBusy)
        return Refused(Outcome::FolderBusy, {});
    if (lock.Status() == PackageChangeLock::State::NotSettled)
        return Refused(Outcome::NotWritten, PendingRow::JournalFile);
    PackageEditPlan planned = plan();
    // One refusal is enough to leave all files untouched. A plan without splices returns Changed
    // with an empty list. Either way what was kept for the previous change stays, so that change
    // can still be undone.
    if (planned.Planned.Status != Outcome::Changed || planned.Splices.empty())
        return std::move(planned.Planned);
    // The files kept for the last change, or left by an owner that was killed, are of no use
    // once the package changes again.
    const PackageFileRewrite rewrite(m_layout);
    rewrite.ForgetAll();
    m_kept.clear();
    PackageFileRewrite::Outcome written = rewrite.RewriteAll(planned.Splices);
    // The previous change was forgotten above, so after a failed write CanUndo() is false.
    if (!written.Failed.empty())
        return Refused(Outcome::NotWritten, written.Failed);
    if (m_undo == UndoFiles::Keep)
        m_kept = std::move(written.Written);
    else
        rewrite.Forget(written.Written);
    return std::move(planned.Planned);
}

bool PackageRowEdit::CanUndo() const
{
    return !m_kept.empty();
}

PackageRowEdit::Result PackageRowEdit::Undo()
{
    if (m_kept.empty())
        return Refused(Outcome::NothingToUndo, {});
    const PackageChangeLock lock(m_layout);
    // This return and the next leave m_kept alone, so the undo can be tried again later.
    if (lock.Status() == PackageChangeLock::State::FolderBusy)
        return Refused(Outcome::FolderBusy, {});
    if (lock.Status() == PackageChangeLock::State::NotSettled)
        return Refused(Outcome::NotWritten, PendingRow::JournalFile);
    const PackageFileRewrite rewrite(m_layout);
    Result result;
    // All files are checked before one is put back: a single changed file stops the undo for the
    // others too, so the package does not end up partly restored.
    for (const WrittenFile& file : m_kept) {
        if (!rewrite.Unchanged(file))
            Refuse(result, Outcome::RowChanged, file.Name);
    }
    // A file that changed since will never again be what the change wrote.
    if (result.Status == Outcome::Changed && !rewrite.PutBack(m_kept)) {
        for (const WrittenFile& file : m_kept)
            Refuse(result, Outcome::NotWritten, file.Name);
    }
    // Done after success and failure alike: from here CanUndo() is false, and an undo cannot
    // itself be undone.
    Forget();
    return result;
}

void PackageRowEdit::Forget()
{
    PackageFileRewrite(m_layout).Forget(m_kept);
    m_kept.clear();
}
