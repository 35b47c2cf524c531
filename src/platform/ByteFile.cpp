#include "platform/ByteFile.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsRegular(const std::string& path, struct stat& info)
{
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Opens without waiting for the other end of a FIFO and keeps the descriptor only when it is a
// regular file; the check after opening holds even if the name was swapped meanwhile.
int OpenRegular(const std::string& path, int flags, mode_t mode = 0)
{
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A device is not even opened: opening alone may act on it.
int OpenForReading(const std::string& path)
{
    struct stat info;
    return IsRegular(path, info) ? OpenRegular(path, O_RDONLY) : -1;
}

bool WriteFully(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// A rename or a new name is on disk only once its folder is.
void SyncFolderOf(const std::string& path)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

constexpr const char* BesideMark = ".new-";

// A new file beside path, named after it and after this process, that no one else has opened.
int CreateBeside(const std::string& path, mode_t mode, std::string& besidePath)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        besidePath =
            path + BesideMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(besidePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The process that made a file beside a target (".new-<pid>-<n>") is this one or has ended: no
// write of its own is under way.
bool MakerIsGone(const std::string& name, std::size_t prefixSize)
{
    const long maker = std::strtol(name.c_str() + prefixSize, nullptr, 10);
    if (maker <= 0)
        return true;
    return maker == ::getpid() || (::kill(static_cast<pid_t>(maker), 0) != 0 && errno == ESRCH);
}

// Replaces the file at path with what write puts into the descriptor of a file beside it, made
// with the given mode; keepMode: an existing target's permissions pass to the new file.
int Replace(const std::string& path, const std::function<bool(int fd)>& write, mode_t mode,
            bool keepMode)
{
    struct stat target;
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode))
        return 0;
    const mode_t finalMode = exists && keepMode ? target.st_mode & 07777 : mode;
    std::string beside;
    const int fd = CreateBeside(path, mode, beside);
    if (fd < 0)
        return 0;
    bool whole = write(fd) && (!exists || ::fchmod(fd, finalMode) == 0) && ::fsync(fd) == 0;
    whole = ::close(fd) == 0 && whole;
    if (!whole || ::rename(beside.c_str(), path.c_str()) != 0) {
        ::unlink(beside.c_str());
        return 0;
    }
    SyncFolderOf(path);
    return 1;
}

} // namespace

namespace ByteFile {

int ReadAll(const std::string& path, std::string& out)
{
    out.clear();
    const int fd = OpenForReading(path);
    if (fd < 0)
        return 0;
    char block[65536];
    ssize_t count = 0;
    while ((count = ::read(fd, block, sizeof block)) != 0) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            break;
        out.append(block, static_cast<std::size_t>(count));
    }
    ::close(fd);
    if (count < 0)
        out.clear();
    return count < 0 ? 0 : 1;
}

int IsReadable(const std::string& path)
{
    const int fd = OpenForReading(path);
    if (fd < 0)
        return 0;
    ::close(fd);
    return 1;
}

int WriteAll(const std::string& path, std::string_view bytes)
{
    return Replace(
        path, [bytes](int fd) { return WriteFully(fd, bytes); }, 0666, true);
}

int WritePieces(const std::string& path, const std::function<int(std::string& piece)>& next)
{
    const auto write = [&next](int fd) {
        std::string piece;
        for (;;) {
            piece.clear();
            const int more = next(piece);
            if (more <= 0)
                return more == 0;
            if (!WriteFully(fd, piece))
                return false;
        }
    };
    return Replace(path, write, 0666, true);
}

int WriteSecret(const std::string& path, std::string_view bytes)
{
    return Replace(
        path, [bytes](int fd) { return WriteFully(fd, bytes); }, 0600, false);
}

void RemoveLeftovers(const std::string& path)
{
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + BesideMark;
    std::error_code error;
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0 && entry.is_regular_file(error) &&
            MakerIsGone(name, prefix.size()))
            std::filesystem::remove(entry.path(), error);
    }
}

AppendResult Append(const std::string& path, std::string_view bytes, bool createMissing)
{
    struct stat info;
    const bool missing = ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
    if (missing && !createMissing)
        return AppendResult::Missing;
    const int fd = OpenRegular(path, O_WRONLY | O_APPEND | (createMissing ? O_CREAT : 0), 0666);
    if (fd < 0)
        return AppendResult::Failed;
    struct stat before;
    if (::fstat(fd, &before) != 0) {
        ::close(fd);
        return AppendResult::Failed;
    }
    const bool written = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    // What did get written is taken back; should even that fail, the next run's repair of a torn
    // tail finds it.
    if (!written && ::ftruncate(fd, before.st_size) != 0)
        errno = EIO;
    ::close(fd);
    if (missing)
        SyncFolderOf(path);
    return written ? AppendResult::Appended : AppendResult::Failed;
}

int Remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? 1 : 0;
}

Kind KindOf(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return Kind::Missing;
    if (S_ISREG(info.st_mode))
        return Kind::Regular;
    return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Special;
}

std::int64_t Size(const std::string& path)
{
    struct stat info;
    return IsRegular(path, info) ? static_cast<std::int64_t>(info.st_size) : -1;
}

int ReadRange(const std::string& path, std::int64_t offset, std::size_t count, std::string& out)
{
    out.assign(count, '\0');
    const int fd = OpenForReading(path);
    const ssize_t read = fd < 0 ? -1 : ::pread(fd, out.data(), count, offset);
    if (fd >= 0)
        ::close(fd);
    out.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
    return read > 0 ? 1 : 0;
}

int CutBack(const std::string& path, std::int64_t size)
{
    const int fd = OpenRegular(path, O_WRONLY);
    if (fd < 0)
        return 0;
    const bool cut = ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return cut ? 1 : 0;
}

} // namespace ByteFile
