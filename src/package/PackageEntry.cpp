#include "PackageEntry.h"

#include "BannedWords.h"
#include "PackageLayout.h"
#include "PackageLines.h"
#include "PackageRowBuilder.h"
#include "platform/ByteFile.h"
#include "platform/CodePage.h"
#include "platform/SafeFileName.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string_view>

namespace {

namespace Column = PackageRowBuilder::Column;

struct ProblemName
{
    unsigned Flag;
    const char* Word;
    const char* Text; // UTF-8
};

constexpr ProblemName ProblemNames[] = {
    {PackageProblem::NoMainPicture, "no-main-picture", "没有主图"},
    {PackageProblem::MainPictureMissing, "main-picture-missing", "主图文件丢失"},
    {PackageProblem::NoCategory, "no-category", "没有类目"},
    {PackageProblem::NoAttributes, "no-attributes", "没有宝贝属性"},
    {PackageProblem::DescriptionPicturesMissing, "description-pictures-missing", "描述图片丢失"},
    {PackageProblem::NotWhole, "not-whole", "行不完整"},
    {PackageProblem::DuplicateTitle, "duplicate-title", "标题重复"},
    {PackageProblem::TitleTooLong, "title-too-long", "标题过长"},
    {PackageProblem::BannedWord, "banned-word", "含有违禁词"},
};

template <typename NameOf> std::string Joined(unsigned problems, NameOf nameOf)
{
    std::string joined;
    for (const ProblemName& name : ProblemNames) {
        if (!(problems & name.Flag))
            continue;
        if (!joined.empty())
            joined += ',';
        joined += nameOf(name);
    }
    return joined;
}

constexpr std::u16string_view LocalScheme = u"file:///";
// What ends a local address inside the description's markup.
constexpr std::u16string_view AddressEnds = u"'\"<> \t)";

// The fields of a row: each is followed by a TAB, the last one too.
class RowFields
{
public:
    explicit RowFields(std::u16string_view text)
    {
        std::size_t start = 0;
        for (std::size_t tab = text.find(u'\t'); tab != std::u16string_view::npos;
             tab = text.find(u'\t', start)) {
            m_fields.push_back(text.substr(start, tab - start));
            start = tab + 1;
        }
        m_endsWithTab = start == text.size();
    }

    bool Whole() const { return m_endsWithTab && m_fields.size() == PackageRowBuilder::FieldCount; }

    // The field as it stands; empty when the row has none at that place.
    std::u16string_view Raw(int column) const
    {
        return column < static_cast<int>(m_fields.size()) ? m_fields[column]
                                                          : std::u16string_view();
    }

    // The field without the double quotes it is written between.
    std::u16string_view Unquoted(int column) const
    {
        std::u16string_view field = Raw(column);
        if (field.size() >= 2 && field.front() == u'"' && field.back() == u'"')
            field = field.substr(1, field.size() - 2);
        return field;
    }

    std::string Gbk(int column) const { return CodePage::Utf16ToGbk(Unquoted(column)); }

private:
    std::vector<std::u16string_view> m_fields;
    bool m_endsWithTab{false};
};

bool IsFile(const std::string& path)
{
    return ByteFile::KindOf(path) == ByteFile::Kind::Regular;
}

// The stored main picture a row names: its picture field is the stem of the stored name followed
// by ":0:0:;".
std::string MainPicturePath(const PackageLayout& layout, const std::string& file,
                            const RowFields& fields)
{
    const std::string field = fields.Gbk(Column::Picture);
    const std::string stem = field.substr(0, field.find(':'));
    if (stem.empty())
        return {};
    return (std::filesystem::path(layout.PictureFolder(file)) /
            SafeFileName::DiskName(stem + ".tbi"))
        .string();
}

// The disk paths of the local pictures a description shows, each once, in text order, as many as
// an entry keeps.
std::vector<std::string> LocalPictures(std::u16string_view description)
{
    std::vector<std::string> paths;
    std::set<std::string> seen;
    for (std::size_t at = description.find(LocalScheme);
         at != std::u16string_view::npos && paths.size() < PackageEntry::MaxDescriptionPictures;
         at = description.find(LocalScheme, at)) {
        at += LocalScheme.size();
        const std::size_t end = description.find_first_of(AddressEnds, at);
        const std::u16string_view address =
            description.substr(at, end == std::u16string_view::npos ? end : end - at);
        // The address holds the absolute path without its leading "/".
        std::string path = "/" + CodePage::GbkToUtf8(CodePage::Utf16ToGbk(address));
        if (address.empty() || !seen.insert(path).second)
            continue;
        paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<std::u16string_view> Split(std::u16string_view text, std::u16string_view separator)
{
    std::vector<std::u16string_view> parts;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::u16string_view::npos ? text.size() : end;
        if (stop > start)
            parts.push_back(text.substr(start, stop - start));
        start = stop + separator.size();
    }
    return parts;
}

// A row has attributes when it names a property that is not one of its sale properties, or an
// input property. Each stock-keeping record is "price:quantity::id:value;id:value;…".
bool HasAttributes(const RowFields& fields)
{
    if (!fields.Unquoted(Column::InputPropertyIds).empty())
        return true;
    std::set<std::u16string_view> saleValues;
    for (std::u16string_view pair : Split(fields.Unquoted(Column::SkuCombinations), u";")) {
        const std::size_t values = pair.rfind(u"::");
        saleValues.insert(values == std::u16string_view::npos ? pair : pair.substr(values + 2));
    }
    for (std::u16string_view pair : Split(fields.Unquoted(Column::Properties), u";")) {
        if (!saleValues.count(pair))
            return true;
    }
    return false;
}

// A category is its number: digits and nothing else.
bool IsCategoryNumber(std::string_view category)
{
    return !category.empty() && std::all_of(category.begin(), category.end(),
                                            [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string PackageProblem::Words(unsigned problems)
{
    return Joined(problems, [](const ProblemName& name) { return std::string(name.Word); });
}

std::string PackageProblem::Texts(unsigned problems)
{
    return Joined(problems, [](const ProblemName& name) { return CodePage::Utf8ToGbk(name.Text); });
}

PackageEntry PackageEntry::Read(const PackageLayout& layout, const std::string& file, int row,
                                const PackageLine& line, const BannedWords& banned)
{
    PackageEntry entry;
    entry.File = file;
    entry.Row = row;
    entry.Begin = line.Begin;
    entry.End = line.End;
    entry.Digest = line.Digest();
    const RowFields fields(line.Text);
    entry.Title = fields.Gbk(Column::Title);
    entry.Category = fields.Gbk(Column::Category);
    entry.Price = fields.Gbk(Column::Price);
    entry.Location = fields.Gbk(Column::Province);
    if (const std::string city = fields.Gbk(Column::City); !city.empty())
        entry.Location += " " + city;
    // The other fields of a row that is not whole may be anything: it has only that problem.
    if (line.Overlong || !line.EndsInLf || !fields.Whole()) {
        entry.Problems = PackageProblem::NotWhole;
        return entry;
    }
    entry.MainPicture = MainPicturePath(layout, file, fields);
    if (entry.MainPicture.empty())
        entry.Problems |= PackageProblem::NoMainPicture;
    else if (!IsFile(entry.MainPicture))
        entry.Problems |= PackageProblem::MainPictureMissing;
    if (entry.Title.size() > MaxTitleBytes)
        entry.Problems |= PackageProblem::TitleTooLong;
    entry.BannedWord = banned.FoundIn(entry.Title);
    if (!entry.BannedWord.empty())
        entry.Problems |= PackageProblem::BannedWord;
    if (!IsCategoryNumber(entry.Category))
        entry.Problems |= PackageProblem::NoCategory;
    if (!HasAttributes(fields))
        entry.Problems |= PackageProblem::NoAttributes;
    entry.DescriptionPictures = LocalPictures(fields.Unquoted(Column::Description));
    for (const std::string& picture : entry.DescriptionPictures) {
        if (!IsFile(picture)) {
            entry.Problems |= PackageProblem::DescriptionPicturesMissing;
            break;
        }
    }
    return entry;
}
