#pragma once

#include <string>
#include <vector>

// URL list files (".lhtm"): the addresses of the open browser windows, one per line, so that
// the same windows can be opened again. Addresses are GBK bytes, as the file holds them; paths
// are in the platform's encoding. The slots are those of the window address list: a blank slot
// is a closed window and is left out.
namespace UrlListFile {

// Each non-blank slot followed by "\r\n", in slot order; nothing else.
std::string ListText(const std::vector<std::string>& slots);

// The HTML index of a list, on one line: a title naming the index file itself (indexPath, GBK),
// then one link per non-blank slot, the address neither quoted nor escaped.
std::string IndexText(const std::string& indexPath, const std::vector<std::string>& slots);

// The index file beside a list: a name ending in ".lhtm" (any case) has those five characters
// replaced by ".htm"; any other name gets ".htm" added, so the index never takes the place of
// another file named like the list.
std::string IndexPath(const std::string& listPath);

// 1 when path names a URL list: its last five characters are ".lhtm" ignoring case.
int IsUrlListPath(const std::string& path);

// Saves slots as a list at listPath with its index beside it. The list comes first; the index is
// skipped when it cannot be written. Returns 1, or 0 when the list cannot be written (nothing is
// written then, and a list that was there stays). Each file is replaced whole.
int Save(const std::string& listPath, const std::vector<std::string>& slots);

// Writes only the list (no index), as the autosave does, replacing the file whole. Returns 1,
// or 0 when it cannot be written.
int SaveListOnly(const std::string& listPath, const std::vector<std::string>& slots);

// The lines of a list text: the text ends at its first zero byte; every line ended by "\r\n"
// is one address (an empty one included); a last line without "\r\n" is not one, so a file
// with bare "\n" line ends yields nothing.
std::vector<std::string> Lines(const std::string& text);

// Reads the list file at path into lines. Returns 1, or 0 when it is no regular file or cannot
// be opened.
int Read(const std::string& path, std::vector<std::string>& lines);

} // namespace UrlListFile
