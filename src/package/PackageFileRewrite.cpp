/*
 * Replaces stretches of package files and can undo the change across several files at once.
 * SplicedPieces streams the old file with the splices worked in, ByteFile::WritePieces draws those
 * pieces, and the size and fingerprint gathered on the way become the WrittenFile. RewriteAll
 * gives each old file a second name before replacing it, so going back is a rename. PutBack needs
 * those kept names, so it has to come before Forget or ForgetAll.
 */
#include "PackageFileRewrite.h"

#include "platform/ByteFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t CopyBlock = 1 << 20;
// "1.csv" becomes ".1.csv.before", which does not end in ".csv", so PackageLayout::PackageNames
// does not list it as a package.
constexpr const char* KeptPrefix = ".";
constexpr const char* KeptSuffix = ".before";
// Where a file's new bytes wait while the old ones are put back, so that they can return.
constexpr const char* PutAsideSuffix = ".after";

// FNV-1a over the bytes, taken piece by piece.
class Fingerprint
{
public:
    // The value carries over between calls, so it depends on the bytes and not on where the pieces
    // are cut. Unchanged relies on this: it reads in plain blocks what the rewrite cut at its
    // splices.
    void Add(const std::string& bytes)
    {
        for (char byte : bytes) {
            m_value ^= static_cast<unsigned char>(byte);
            m_value *= 0x100000001b3ULL;
        }
    }
    std::uint64_t Value() const { return m_value; }

private:
    std::uint64_t m_value{0xcbf29ce484222325ULL};
};

// The pieces of the new file: the source's bytes in blocks, each splice's bytes in its stretch's
// place.
class SplicedPieces
{
public:
    // Holds references, so the path and the splices must outlive this object; the size is read
    // once, here.
    SplicedPieces(const std::string& source, const std::vector<ByteSplice>& splices)
        : m_source(source), m_splices(splices), m_size(ByteFile::Size(source))
    {
    }

    int Next(std::string& piece)
    {
        // At the end Fill leaves piece as it came, yet its content is still counted below, so
        // piece must come in empty.
        const int more = Fill(piece);
        m_fingerprint.Add(piece);
        m_written += static_cast<std::int64_t>(piece.size());
        return more;
    }

    WrittenFile Written(const std::string& name) const
    {
        return WrittenFile{name, m_written, m_fingerprint.Value()};
    }

private:
    // Returns 1 with a piece, 0 at the end, -1 on failure. For 100 bytes and one splice [10, 20)
    // holding "abc", the pieces are bytes 0 to 9, "abc", bytes 20 to 99, then 0.
    int Fill(std::string& piece)
    {
        if (m_size < 0)
            return -1;
        if (m_splice < m_splices.size() && m_at == m_splices[m_splice].Begin) {
            piece = m_splices[m_splice].Bytes;
            m_at = m_splices[m_splice].End;
            ++m_splice;
            return 1;
        }
        const std::int64_t stop =
            m_splice < m_splices.size() ? std::min(m_splices[m_splice].Begin, m_size) : m_size;
        // Having nothing to copy is the normal end once the splices are used up. A splice still
        // waiting begins before m_at (overlap or wrong order) or past the file's end, so the
        // rewrite fails rather than drop it.
        if (m_at >= stop)
            return m_splice < m_splices.size() ? -1 : 0;
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(CopyBlock, stop - m_at));
        if (!ByteFile::ReadRange(m_source, m_at, count, piece) || piece.size() != count)
            return -1;
        m_at += static_cast<std::int64_t>(count);
        return 1;
    }

    const std::string& m_source;
    const std::vector<ByteSplice>& m_splices;
    std::int64_t m_size;
    std::int64_t m_at{0};
    std::size_t m_splice{0};
    std::int64_t m_written{0};
    Fingerprint m_fingerprint;
};

// The file's bytes under a second name: the same file where the disk allows it, else a copy.
bool KeepAs(const std::string& path, const std::string& kept)
{
    std::error_code error;
    // A link cannot be made onto an existing name, so an older kept file goes first. The link
    // holds the old bytes because a rewrite renames a new file over the package name instead of
    // writing into the shared one.
    fs::remove(kept, error);
    fs::create_hard_link(path, kept, error);
    if (!error)
        return true;
    const std::vector<ByteSplice> none;
    SplicedPieces pieces(path, none);
    return ByteFile::WritePieces(kept,
                                 [&pieces](std::string& piece) { return pieces.Next(piece); }) == 1;
}

bool MoveOver(const std::string& from, const std::string& to)
{
    std::error_code error;
    fs::rename(from, to, error);
    return !error;
}

} // namespace

PackageFileRewrite::PackageFileRewrite(PackageLayout layout) : m_layout(std::move(layout)) {}

std::string PackageFileRewrite::KeptName(const std::string& name)
{
    return KeptPrefix + name + KeptSuffix;
}

std::string PackageFileRewrite::KeptPath(const std::string& name) const
{
    return (fs::path(m_layout.PackageFolder()) / KeptName(name)).string();
}

std::optional<WrittenFile> PackageFileRewrite::Rewrite(const std::string& name,
                                                       const std::vector<ByteSplice>& splices) const
{
    const std::string path = m_layout.PackagePath(name);
    ByteFile::RemoveLeftovers(path);
    SplicedPieces pieces(path, splices);
    if (ByteFile::WritePieces(path, [&pieces](std::string& piece) { return pieces.Next(piece); }) !=
        1)
        return std::nullopt;
    return pieces.Written(name);
}

PackageFileRewrite::Outcome
PackageFileRewrite::RewriteAll(const std::map<std::string, std::vector<ByteSplice>>& files) const
{
    Outcome outcome;
    std::vector<WrittenFile> kept;
    for (const auto& [name, splices] : files) {
        if (!KeepAs(m_layout.PackagePath(name), KeptPath(name))) {
            outcome.Failed = name;
            break;
        }
        // Noted before the rewrite, so that Forget also covers a file whose rewrite fails; it
        // needs just the name.
        kept.push_back(WrittenFile{name, 0, 0});
        std::optional<WrittenFile> written = Rewrite(name, splices);
        if (!written) {
            outcome.Failed = name;
            break;
        }
        outcome.Written.push_back(*written);
    }
    if (outcome.Failed.empty())
        return outcome;
    // The file that failed is as it was; those before it take their old bytes back.
    for (const WrittenFile& file : outcome.Written)
        MoveOver(KeptPath(file.Name), m_layout.PackagePath(file.Name));
    Forget(kept);
    outcome.Written.clear();
    return outcome;
}

bool PackageFileRewrite::Unchanged(const WrittenFile& file) const
{
    const std::string path = m_layout.PackagePath(file.Name);
    if (ByteFile::Size(path) != file.Size)
        return false;
    const std::vector<ByteSplice> none;
    SplicedPieces pieces(path, none);
    std::string piece;
    int more = 1;
    while (more == 1) {
        piece.clear();
        more = pieces.Next(piece);
    }
    // A failed read leaves more at -1 and counts as changed.
    return more == 0 && pieces.Written(file.Name).Fingerprint == file.Fingerprint;
}

// Sets the current files aside, moves the kept ones over them, then settles the asides. If the
// third of three moves fails, back is 2: files 0 and 1 get their new bytes returned from ".after",
// while file 2, never replaced, just loses its aside.
bool PackageFileRewrite::PutBack(const std::vector<WrittenFile>& files) const
{
    const auto asidePath = [this](const WrittenFile& file) {
        return (fs::path(m_layout.PackageFolder()) / (KeptPrefix + file.Name + PutAsideSuffix))
            .string();
    };
    std::size_t aside = 0;
    for (; aside < files.size(); ++aside) {
        if (ByteFile::KindOf(KeptPath(files[aside].Name)) != ByteFile::Kind::Regular ||
            !KeepAs(m_layout.PackagePath(files[aside].Name), asidePath(files[aside])))
            break;
    }
    std::size_t back = 0;
    if (aside == files.size()) {
        while (back < files.size() &&
               MoveOver(KeptPath(files[back].Name), m_layout.PackagePath(files[back].Name)))
            ++back;
    }
    // When setting aside broke off, back is still 0 and this is false; for an empty list it is
    // true.
    const bool whole = back == files.size();
    for (std::size_t file = 0; file < aside; ++file) {
        if (!whole && file < back)
            MoveOver(asidePath(files[file]), m_layout.PackagePath(files[file].Name));
        else
            ByteFile::Remove(asidePath(files[file]));
    }
    return whole;
}

void PackageFileRewrite::Forget(const std::vector<WrittenFile>& files) const
{
    for (const WrittenFile& file : files)
        ByteFile::Remove(KeptPath(file.Name));
}

void PackageFileRewrite::ForgetAll() const
{
    std::error_code error;
    const std::string suffix = KeptSuffix;
    for (fs::directory_iterator entry(m_layout.PackageFolder(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // The length test asks for at least one character between prefix and suffix, so a file
        // named just ".before" stays.
        if (name.size() > suffix.size() + 1 && name.compare(0, 1, KeptPrefix) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            ByteFile::Remove(entry->path().string());
    }
}
