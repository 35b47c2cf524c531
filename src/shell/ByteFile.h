#pragma once

#include <string>

// Whole-file reads and writes of raw bytes, as the favorites and URL-list files are kept: no
// line-end translation in either direction. Paths are in the platform's encoding.
namespace ByteFile {

// Reads the whole file into out. Returns 1, or 0 when it cannot be opened (out is then empty).
int ReadAll(const std::string& path, std::string& out);

// Creates the file (truncating an existing one) and writes bytes. Returns 1, or 0 when the file
// cannot be created or the bytes cannot all be written.
int WriteAll(const std::string& path, const std::string& bytes);

} // namespace ByteFile
