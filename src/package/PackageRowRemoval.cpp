#include "PackageRowRemoval.h"

#include "PackageReview.h"
#include "PendingRow.h"
#include "platform/ByteFile.h"
#include "platform/CodePage.h"
#include "platform/FolderLock.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t CopyBlock = 1 << 20;
constexpr std::size_t MaxRowDigits = 9;

bool AllDigits(const std::string& text, std::size_t maxDigits)
{
    return !text.empty() && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The byte ranges of a file that stay when the rows go.
std::vector<std::pair<std::int64_t, std::int64_t>> KeptRanges(std::vector<const PackageEntry*> rows,
                                                              std::int64_t size)
{
    std::sort(rows.begin(), rows.end(),
              [](const PackageEntry* a, const PackageEntry* b) { return a->Begin < b->Begin; });
    std::vector<std::pair<std::int64_t, std::int64_t>> kept;
    std::int64_t at = 0;
    for (const PackageEntry* row : rows) {
        if (row->Begin > at)
            kept.emplace_back(at, row->Begin);
        at = std::max(at, row->End);
    }
    if (at < size)
        kept.emplace_back(at, size);
    return kept;
}

// Writes the package file anew without the rows: beside it, then renamed over it.
bool RewriteWithout(const std::string& path, const std::vector<const PackageEntry*>& rows)
{
    ByteFile::RemoveLeftovers(path);
    const auto kept = KeptRanges(rows, ByteFile::Size(path));
    std::size_t range = 0;
    std::int64_t at = kept.empty() ? 0 : kept.front().first;
    return ByteFile::WritePieces(path, [&](std::string& piece) {
               for (; range < kept.size(); ++range) {
                   if (at < kept[range].first)
                       at = kept[range].first;
                   if (at >= kept[range].second)
                       continue;
                   const auto count = static_cast<std::size_t>(
                       std::min<std::int64_t>(CopyBlock, kept[range].second - at));
                   if (!ByteFile::ReadRange(path, at, count, piece) || piece.size() != count)
                       return -1;
                   at += static_cast<std::int64_t>(count);
                   return 1;
               }
               return 0;
           }) == 1;
}

// The folder of a description picture when it is one of the item folders directly inside the
// working folder's "image"; empty otherwise (the row may name any path).
fs::path ItemPictureFolder(const std::string& picture, const fs::path& root)
{
    const fs::path folder = fs::path(picture).lexically_normal().parent_path();
    const std::string name = folder.filename().string();
    if (folder.parent_path() != root || name.empty() || name == "." || name == "..")
        return {};
    return folder;
}

} // namespace

bool PackageRowRef::Parse(const std::string& text, PackageRowRef& ref)
{
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        return false;
    const std::string file = text.substr(0, colon);
    const std::string row = text.substr(colon + 1);
    if (file.size() <= 4 || file.compare(file.size() - 4, 4, ".csv") != 0 ||
        !AllDigits(PackageLayout::PackageNumber(file), MaxRowDigits) ||
        !AllDigits(row, MaxRowDigits) || std::stoi(row) < 1)
        return false;
    ref.File = file;
    ref.Row = std::stoi(row);
    return true;
}

std::string PackageRowRef::Name() const
{
    return File + ":" + std::to_string(Row);
}

bool PackageRowRef::operator<(const PackageRowRef& other) const
{
    return std::tie(File, Row) < std::tie(other.File, other.Row);
}

PackageRowRemoval::PackageRowRemoval(PackageLayout layout) : m_layout(std::move(layout)) {}

std::string PackageRowRemoval::FolderBusyText()
{
    return CodePage::Utf8ToGbk("正在下载宝贝,请等下载完成后再删除!");
}

PackageRowRemoval::Result PackageRowRemoval::Remove(const std::vector<PackageRowRef>& rows) const
{
    Result result;
    FolderLock lock(m_layout.DownloadLockPath());
    if (!lock.Take()) {
        result.Status = Outcome::FolderBusy;
        return result;
    }
    // The rows are numbered as a download run would leave them: a row a killed run left without
    // its log entry is not the seller's row to remove, and must not survive as one.
    if (!PendingRow(m_layout).Settle()) {
        result.Status = Outcome::NotWritten;
        result.Named.push_back(PendingRow::JournalFile);
        return result;
    }
    PackageReview package(m_layout);
    package.Refresh();
    std::map<std::string, std::vector<const PackageEntry*>> byFile;
    for (const PackageRowRef& row : std::set<PackageRowRef>(rows.begin(), rows.end())) {
        if (const PackageEntry* entry = package.Find(row.File, row.Row))
            byFile[row.File].push_back(entry);
        else
            result.Named.push_back(row.Name());
    }
    if (!result.Named.empty()) {
        result.Status = Outcome::NoSuchRow;
        return result;
    }
    std::set<PackageRowRef> removed;
    for (const auto& [file, entries] : byFile) {
        if (!RewriteWithout(m_layout.PackagePath(file), entries)) {
            result.Named.push_back(file);
            continue;
        }
        for (const PackageEntry* entry : entries)
            removed.insert(PackageRowRef{entry->File, entry->Row});
    }
    if (!result.Named.empty())
        result.Status = Outcome::NotWritten;
    result.Rows = static_cast<int>(removed.size());
    result.Pictures = RemoveUnusedPictures(package.Entries(), removed);
    return result;
}

// The pictures of the rows taken out that no remaining row of the package shows; the package's
// entries are those read before the rows were taken out.
int PackageRowRemoval::RemoveUnusedPictures(const std::vector<PackageEntry>& entries,
                                            const std::set<PackageRowRef>& removed) const
{
    const fs::path root(m_layout.DescriptionPictureRoot());
    const auto wasRemoved = [&removed](const PackageEntry& entry) {
        return removed.count(PackageRowRef{entry.File, entry.Row}) > 0;
    };
    std::set<std::string> usedPictures;
    std::set<fs::path> usedFolders;
    for (const PackageEntry& entry : entries) {
        if (wasRemoved(entry))
            continue;
        usedPictures.insert(entry.MainPicture);
        for (const std::string& picture : entry.DescriptionPictures)
            usedFolders.insert(ItemPictureFolder(picture, root));
    }
    int pictures = 0;
    for (const PackageEntry& entry : entries) {
        if (!wasRemoved(entry))
            continue;
        if (!entry.MainPicture.empty() && usedPictures.insert(entry.MainPicture).second)
            pictures += ByteFile::Remove(entry.MainPicture);
        for (const std::string& picture : entry.DescriptionPictures) {
            const fs::path folder = ItemPictureFolder(picture, root);
            std::error_code error;
            if (!folder.empty() && usedFolders.insert(folder).second &&
                fs::remove_all(folder, error) > 0)
                ++pictures;
        }
    }
    return pictures;
}
