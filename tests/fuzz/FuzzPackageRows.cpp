// A data package file as hostile as a file can be: every byte belongs to exactly one line, the
// rows are numbered one after another, a row's problems are only those there are, and the paths a
// row names for its pictures are no more than the row holds and an entry keeps.

#include "package/PackageLines.h"
#include "package/PackageReview.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& WorkingFolder()
{
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "kelvo-fuzz-XXXXXX").string();
        const fs::path made = ::mkdtemp(pattern.data());
        fs::create_directories(made / "output");
        return made;
    }();
    return folder;
}

constexpr unsigned AllProblems = (1u << 6) - 1;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path package = WorkingFolder() / "output" / "1.csv";
    std::ofstream(package, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::int64_t covered = 0;
    int rows = 0;
    PackageLines::ForEach(package.string(), [&](const PackageLine& line) {
        if (line.Begin != covered || line.End <= line.Begin ||
            static_cast<std::int64_t>(line.Text.size()) * 2 > line.End - line.Begin)
            std::abort();
        covered = line.End;
        rows += line.Header ? 0 : 1;
    });
    if (covered != static_cast<std::int64_t>(size))
        std::abort();

    PackageReview review(PackageLayout(WorkingFolder().string()));
    review.Refresh(true);
    if (static_cast<int>(review.Entries().size()) != rows)
        std::abort();
    int number = 0;
    for (const PackageEntry& entry : review.Entries()) {
        if (entry.Row != ++number || (entry.Problems & ~AllProblems) != 0 ||
            entry.End - entry.Begin < static_cast<std::int64_t>(entry.Title.size()) ||
            entry.DescriptionPictures.size() * 2 >
                static_cast<std::size_t>(entry.End - entry.Begin))
            std::abort();
    }
    return 0;
}
