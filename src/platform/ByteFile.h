#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Files of raw bytes, as the user's settings, lists, favorites, logs and packages are kept: no
// line-end translation in either direction. Paths are in the platform's encoding.
//
// Only regular files are read or written: a FIFO or a device that happens to carry the name of
// one of our files would block the reader or swallow what is written. Whole files are never
// rewritten in place: the new content goes to a file beside the target, reaches the disk, and
// then takes the target's name, so a crash or a full disk leaves either the old or the new file.
namespace ByteFile {

// Reads the whole file into out. Returns 1, or 0 when it is no regular file or cannot be opened
// (out is then empty).
int ReadAll(const std::string& path, std::string& out);

// 1 when path names a regular file that can be opened for reading.
int IsReadable(const std::string& path);

// Replaces the file with bytes (creating it when missing): written beside it, flushed to disk,
// then renamed over it. An existing file keeps its permissions. Returns 1, or 0 when the target
// is no regular file or the new content could not be made whole; the previous file stays then.
int WriteAll(const std::string& path, std::string_view bytes);

// WriteAll for content too large to hold at once, made piece by piece: next puts the following
// bytes into piece (empty at each call) and returns 1, or 0 when there are no more, or -1 when they
// cannot be had; the previous file stays then.
int WritePieces(const std::string& path, const std::function<int(std::string& piece)>& next);

// WriteAll for a secret: readable by its owner alone from its first byte, both the file written
// beside the target and the target it becomes, whatever the permissions of the file it replaces.
int WriteSecret(const std::string& path, std::string_view bytes);

// Removes what a write that was cut short left beside the file at path: what this process or a
// process that has ended left there, never the file of another process's write under way.
void RemoveLeftovers(const std::string& path);

enum class AppendResult
{
    Appended,
    Missing, // the file does not exist and was not to be created
    Failed   // no regular file, not writable, or the bytes could not all be written
};

// Appends bytes at the end of the file and flushes them to disk before returning. A write that
// breaks off is taken back, so the file never ends in part of bytes.
AppendResult Append(const std::string& path, std::string_view bytes, bool createMissing);

// Removes the file at path: a file, never a folder. Returns 1, or 0 when nothing was removed.
int Remove(const std::string& path);

enum class Kind
{
    Missing, // nothing there, or nothing that can be looked at
    Regular,
    Folder,
    Special, // a FIFO, a device or a socket
};

// What the name path names, following symbolic links.
Kind KindOf(const std::string& path);

// The size of a regular file; -1 for anything else.
std::int64_t Size(const std::string& path);

// Reads up to count bytes from offset into out. Returns 1, or 0 when nothing could be read.
int ReadRange(const std::string& path, std::int64_t offset, std::size_t count, std::string& out);

// Cuts a regular file back to size bytes and flushes the change to disk. Returns 1, or 0 when
// the file could not be cut.
int CutBack(const std::string& path, std::int64_t size);

} // namespace ByteFile
