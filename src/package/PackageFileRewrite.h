#pragma once

#include "PackageLayout.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A stretch [Begin, End) of a package file's bytes and the bytes that take its place (none to
// take the stretch out).
struct ByteSplice
{
    std::int64_t Begin{0};
    std::int64_t End{0};
    std::string Bytes;
};

// A package file as a rewrite left it: enough to tell later whether it is still exactly that.
struct WrittenFile
{
    std::string Name; // "1.csv"
    std::int64_t Size{0};
    std::uint64_t Fingerprint{0};
};

// Writes package files anew with some of their bytes replaced, as every change of the package
// does: each file is made whole beside itself and renamed over it, so it is either the old or the
// new one; the bytes outside the splices are copied as they are. Several files change as one:
// their old bytes are kept beside them under a hidden name (".1.csv.before") until the caller
// puts them back or forgets them.
class PackageFileRewrite
{
public:
    explicit PackageFileRewrite(PackageLayout layout);

    // Rewrites one file with the splices (in file order, not overlapping). Nothing when it could
    // not be written: the file stays as it was.
    std::optional<WrittenFile> Rewrite(const std::string& name,
                                       const std::vector<ByteSplice>& splices) const;

    struct Outcome
    {
        std::vector<WrittenFile> Written; // every file, when Failed is empty
        std::string Failed;               // the file that could not be kept or written
    };

    // Rewrites every file named, each one's old bytes kept beside it first. When one cannot be
    // kept or written, the files already written get their old bytes back, nothing stays kept,
    // and Failed names it.
    Outcome RewriteAll(const std::map<std::string, std::vector<ByteSplice>>& files) const;

    // Whether the file holds exactly what the rewrite wrote.
    bool Unchanged(const WrittenFile& file) const;
    // Puts the old bytes kept for the files back in their place: all of them, or when one cannot
    // be put back, none. Nothing stays kept afterwards when it succeeded.
    bool PutBack(const std::vector<WrittenFile>& files) const;
    // Removes the old bytes kept for the files.
    void Forget(const std::vector<WrittenFile>& files) const;
    // Removes every file's kept old bytes in the package folder, whoever left them there.
    void ForgetAll() const;

    // The hidden name beside a package file under which its old bytes are kept: ".1.csv.before".
    static std::string KeptName(const std::string& name);

private:
    std::string KeptPath(const std::string& name) const;

    PackageLayout m_layout;
};
