/*
 * Takes named rows out of the package files and then deletes the pictures that went with them.
 * Remove holds the change lock, reads the package afresh, resolves the names before the first
 * write, and rewrites the files one by one. RemoveUnusedPictures then works from the entries read
 * before the rewrite and the set of rows really taken out, so the pictures of a file that was not
 * written stay.
 */
#include "PackageRowRemoval.h"

#include "PackageChangeLock.h"
#include "PackageFileRewrite.h"
#include "PackageReview.h"
#include "PendingRow.h"
#include "platform/ByteFile.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// Nine digits hold at most 999999999, which fits a 32-bit int, so std::stoi cannot run out of
// range on text AllDigits accepted.
constexpr std::size_t MaxRowDigits = 9;

bool AllDigits(const std::string& text, std::size_t maxDigits)
{
    return !text.empty() && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The stretches of a file that go with the rows.
std::vector<ByteSplice> Without(const std::vector<const PackageEntry*>& rows)
{
    std::vector<ByteSplice> splices;
    for (const PackageEntry* row : rows)
        splices.push_back(ByteSplice{row->Begin, row->End, {}});
    // Ordered by place in the file, whatever order the rows were handed in.
    std::sort(splices.begin(), splices.end(),
              [](const ByteSplice& a, const ByteSplice& b) { return a.Begin < b.Begin; });
    return splices;
}

// The folder of a description picture when it is one of the item folders directly inside the
// working folder's "image"; empty otherwise (the row may name any path).
fs::path ItemPictureFolder(const std::string& picture, const fs::path& root)
{
    // Normalized first, so that a ".." inside the path is resolved before the parent is compared;
    // the result goes to remove_all. With root "w/image", "w/image/7/a.jpg" gives "w/image/7",
    // while "w/image/a.jpg" gives nothing, as its folder is the root itself.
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
    // The length test comes first, as size() - 4 would wrap around on a shorter name, and the
    // digit tests stand before std::stoi, which throws on text without a number. "1.csv:0" is
    // refused, since rows count from 1; ref is untouched then.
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
    // The rows are numbered as a download run would leave them: a row a killed run left without
    // its log entry is not the seller's row to remove, and must not survive as one.
    const PackageChangeLock lock(m_layout);
    if (lock.Status() == PackageChangeLock::State::FolderBusy) {
        result.Status = Outcome::FolderBusy;
        return result;
    }
    if (lock.Status() == PackageChangeLock::State::NotSettled) {
        result.Status = Outcome::NotWritten;
        result.Named.push_back(PendingRow::JournalFile);
        return result;
    }
    PackageReview package(m_layout);
    package.Refresh();
    std::map<std::string, std::vector<const PackageEntry*>> byFile;
    // The set drops rows named twice, which would otherwise give two splices over the same bytes.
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
    const PackageFileRewrite rewrite(m_layout);
    for (const auto& [file, entries] : byFile) {
        // A failed file does not stop the others: the result can be NotWritten and still count
        // rows taken out of the files that were written.
        if (!rewrite.Rewrite(file, Without(entries))) {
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
        // The insert answers two questions at once: it fails when a remaining row shows the
        // picture and when an earlier removed row already had its turn with it. Two removed rows
        // with one picture thus lead to one deletion.
        if (!entry.MainPicture.empty() && usedPictures.insert(entry.MainPicture).second)
            pictures += ByteFile::Remove(entry.MainPicture);
        for (const std::string& picture : entry.DescriptionPictures) {
            const fs::path folder = ItemPictureFolder(picture, root);
            std::error_code error;
            // An empty folder stands for a picture outside the item folders, which is left alone.
            if (!folder.empty() && usedFolders.insert(folder).second &&
                fs::remove_all(folder, error) > 0)
                ++pictures;
        }
    }
    return pictures;
}
