/*
 * Keeps a list on disk as flat bytes, a title, "*#", an address and "@#" per record, with no
 * escaping. Bytes therefore strips the separators from each field before writing, and Records
 * relies on that when it cuts at the first separator it meets. Appending adds records behind those
 * already there, so a list grows page by page until Remove drops it.
 */
#include "ListFile.h"

#include "extract/MarkerSearch.h"
#include "platform/ByteFile.h"
#include "platform/CodePage.h"

namespace {

constexpr std::string_view TitleEnd = "*#";
constexpr std::string_view RecordEnd = "@#";
// RemoveSeparators tests for this one shared byte and then looks back for either mark.
static_assert(TitleEnd[1] == RecordEnd[1], "both separators end with the same byte");

} // namespace

ListFile::ListFile(std::string path) : m_path(std::move(path)) {}

bool ListFile::Remove() const
{
    return ByteFile::Remove(m_path) == 1;
}

std::string ListFile::Read() const
{
    return ReadOrCreate(m_path);
}

std::string ListFile::Bytes(const std::vector<ListRecord>& records)
{
    std::string bytes;
    // Taken by value: the stripping must not reach the caller's records.
    for (ListRecord record : records) {
        RemoveSeparators(record.Title);
        RemoveSeparators(record.Address);
        bytes += record.Title + std::string(TitleEnd) + record.Address + std::string(RecordEnd);
    }
    return bytes;
}

bool ListFile::Append(const std::vector<ListRecord>& records) const
{
    return ByteFile::Append(m_path, Bytes(records), true) == ByteFile::AppendResult::Appended;
}

// Every separator is a mark and "#"; a "#" that follows a mark once the separators before it are
// out takes that mark with it, which leaves what taking them out again and again would leave.
void ListFile::RemoveSeparators(std::string& text)
{
    std::string kept;
    kept.reserve(text.size());
    // One pass is enough: in "a**##b" the first "#" drops the second "*", the next "#" drops the
    // first, and "ab" is left.
    for (const char c : text) {
        if (c == RecordEnd[1] && !kept.empty() &&
            (kept.back() == TitleEnd[0] || kept.back() == RecordEnd[0]))
            kept.pop_back();
        else
            kept.push_back(c);
    }
    text.swap(kept);
}

std::vector<ListRecord> ListFile::Records(const std::string& bytes)
{
    std::vector<ListRecord> records;
    long at = 0;
    while (true) {
        const long titleEnd = MarkerSearch::Find(bytes, TitleEnd, at);
        if (titleEnd < 0)
            break;
        const long recordEnd = MarkerSearch::Find(bytes, RecordEnd, titleEnd);
        // A title whose record has no closing mark was cut short and is dropped; the records
        // before it stay.
        if (recordEnd < 0)
            break;
        records.push_back({MarkerSearch::Cut(bytes, at, titleEnd),
                           MarkerSearch::Cut(bytes, titleEnd + 2, recordEnd)});
        at = recordEnd + 2;
    }
    return records;
}

std::string ListFile::ReadOrCreate(const std::string& path)
{
    std::string bytes;
    // Only a missing file is created, by appending nothing; one that exists but cannot be read is
    // not touched.
    if (!ByteFile::ReadAll(path, bytes) && ByteFile::KindOf(path) == ByteFile::Kind::Missing)
        ByteFile::Append(path, {}, true);
    return bytes;
}

std::string ListFile::NotSavedText(const std::string& name)
{
    return CodePage::Utf8ToGbk("宝贝列表没有保存到") + name +
           CodePage::Utf8ToGbk(",请检查磁盘空间和文件权限");
}
