/*
 * Exercises ByteFile against real files in temporary folders, both where an operation succeeds and
 * where it is made to fail. A test sets up a starting state with Put, the file system or ByteFile
 * itself, performs the operation, then compares the returned code with the file's bytes, its kind
 * or the names left in the folder. FullDisk works as a scoped limit: checks after its block run
 * once writing is possible again. The parameterised NotAFileTest applies one set of expectations
 * to paths that are not regular files.
 */
#include "FileBytes.h"
#include "FullDisk.h"
#include "TempFolder.h"
#include "TestProcesses.h"

#include "platform/ByteFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are in the file on return. An existing file is truncated first.
void Put(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The files of a folder, so that a test can tell nothing was left beside the target.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting lets the result be compared with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

struct NotAFileCase
{
    const char* name;
    // Runs inside the test body rather than at instantiation, because the folder it builds in
    // exists only while the test runs.
    std::function<std::string(const TempFolder&)> make; // returns the path
    ByteFile::Kind kind;
};

class NotAFileTest : public testing::TestWithParam<NotAFileCase>
{
};

// A FIFO would block the reader for ever and a device would read or swallow without end; a
// directory is no file either. None is opened as one of our files, nor replaced by one.
TEST_P(NotAFileTest, IsNeitherReadNorWritten)
{
    TempFolder folder;
    const std::string path = GetParam().make(folder);
    // Starts non-empty, so the check after ReadAll shows that a failed read clears the output
    // instead of leaving "old" in it.
    std::string bytes = "old";

    EXPECT_EQ(ByteFile::ReadAll(path, bytes), 0);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(ByteFile::IsReadable(path), 0);
    EXPECT_EQ(ByteFile::Size(path), -1);
    EXPECT_EQ(ByteFile::WriteAll(path, "new"), 0);
    EXPECT_EQ(ByteFile::Append(path, "new", true), ByteFile::AppendResult::Failed);
    // A writer that put a fresh file in place of the path would have turned it into a regular file
    // by now.
    EXPECT_FALSE(fs::is_regular_file(path));
    EXPECT_EQ(ByteFile::KindOf(path), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    testing::Values(NotAFileCase{"Fifo",
                                 [](const TempFolder& f) {
                                     const std::string path = (f / "list.lhtm").string();
                                     ::mkfifo(path.c_str(), 0600);
                                     return path;
                                 },
                                 ByteFile::Kind::Special},
                    NotAFileCase{"Device", [](const TempFolder&) { return "/dev/zero"; },
                                 ByteFile::Kind::Special},
                    NotAFileCase{"Folder",
                                 [](const TempFolder& f) {
                                     fs::create_directory(f / "fav.url");
                                     return (f / "fav.url").string();
                                 },
                                 ByteFile::Kind::Folder}),
    [](const testing::TestParamInfo<NotAFileCase>& info) { return info.param.name; });

TEST(ByteFileTest, RemoveTakesAFileAwayButNeverAFolder)
{
    TempFolder folder;
    const std::string file = (folder / "historylist.txt").string();
    ASSERT_EQ(ByteFile::Append(file, "a*#1@#", true), ByteFile::AppendResult::Appended);
    EXPECT_EQ(ByteFile::KindOf(file), ByteFile::Kind::Regular);
    EXPECT_EQ(ByteFile::Remove(file), 1);
    EXPECT_EQ(ByteFile::KindOf(file), ByteFile::Kind::Missing);
    // A file that is already gone gives 0, the same answer as the folder made under this name
    // below.
    EXPECT_EQ(ByteFile::Remove(file), 0);
    fs::create_directory(file);
    EXPECT_EQ(ByteFile::Remove(file), 0);
    EXPECT_TRUE(fs::is_directory(file));
}

TEST(ByteFileTest, WriteAllReplacesTheFileWholeAndKeepsItsPermissions)
{
    TempFolder folder;
    const fs::path path = folder / "set.txt";
    Put(path, "previous settings");
    // Mode 0640 is neither a private file's 0600 nor the 0644 a common umask gives, so the check
    // below shows that the mode was carried over.
    fs::permissions(path, fs::perms(0640));

    ASSERT_EQ(ByteFile::WriteAll(path.string(), "new"), 1);

    EXPECT_EQ(FileBytes(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"set.txt"});
}

TEST(ByteFileTest, WriteThatCannotCompleteLeavesThePreviousFileAndNothingBeside)
{
    TempFolder folder;
    const fs::path path = folder / "autosave.lhtm";
    Put(path, "http://a/\r\n");
    {
        // The inner block bounds the limit's life: the 1000-byte write fails inside it, and the
        // old 11 bytes are read back outside.
        FullDisk disk(64);
        EXPECT_EQ(ByteFile::WriteAll(path.string(), std::string(1000, 'x')), 0);
    }
    EXPECT_EQ(FileBytes(path), "http://a/\r\n");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"autosave.lhtm"});
    EXPECT_EQ(ByteFile::WriteAll((folder / "no-such-folder" / "x.url").string(), "x"), 0);

    // What a killed writer left beside the file goes at the next start; other files stay.
    const pid_t killed = EndedProcessId();
    ASSERT_GT(killed, 0);
    // For process 4711 the leftover of "autosave.lhtm" is "autosave.lhtm.new-4711-0". The id has
    // to be that of an ended process, so that its writer counts as gone.
    const std::string leftover = ".new-" + std::to_string(killed) + "-0";
    Put(folder / ("autosave.lhtm" + leftover), "http://");
    Put(folder / ("other.lhtm" + leftover), "x");
    ByteFile::RemoveLeftovers(path.string());
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"autosave.lhtm", "other.lhtm" + leftover}));
}

TEST(ByteFileTest, AppendThatCannotCompleteIsTakenBack)
{
    TempFolder folder;
    const fs::path path = folder / "1.csv";
    Put(path, "rows");
    {
        FullDisk disk(64);
        EXPECT_EQ(ByteFile::Append(path.string(), std::string(1000, 'x'), false),
                  ByteFile::AppendResult::Failed);
    }
    EXPECT_EQ(FileBytes(path), "rows");
    // Appending again after the failure shows that the file was cut back to exactly "rows" and
    // still takes new bytes.
    EXPECT_EQ(ByteFile::Append(path.string(), "+row", false), ByteFile::AppendResult::Appended);
    EXPECT_EQ(FileBytes(path), "rows+row");
    // With false a missing file is reported as Missing and not created; with true, as for log.txt
    // below, it is created.
    EXPECT_EQ(ByteFile::Append((folder / "2.csv").string(), "x", false),
              ByteFile::AppendResult::Missing);
    EXPECT_FALSE(fs::exists(folder / "2.csv"));
    EXPECT_EQ(ByteFile::Append((folder / "log.txt").string(), "x;", true),
              ByteFile::AppendResult::Appended);
    EXPECT_EQ(FileBytes(folder / "log.txt"), "x;");
}

} // namespace
