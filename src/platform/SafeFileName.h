#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Names taken from page text (picture names, the last part of a picture address) or given by a
// server (a download's name) become files on disk. A page must not be able to steer such a file
// out of its folder, so every such name is reduced to one harmless name component first.
namespace SafeFileName {

// Longest component in GBK bytes; even as UTF-8 (3 bytes for every 2) it stays far below the
// 255-byte limit of common file systems.
inline constexpr std::size_t MaxBytes = 120;

// The GBK name as one safe component: directory separators of any platform ('/', '\\', ':') and
// control characters become '_', a name made only of dots ("." or "..") becomes underscores, and
// a longer name is cut to MaxBytes at a character boundary, keeping a short extension. An empty
// name stays empty (callers treat it as "no name"). Applying it twice changes nothing.
std::string Component(std::string_view gbkName);

// The file name on disk (UTF-8) for a GBK name: Component converted, and checked once more after
// the conversion, since a byte pair that GBK does not know may come out as a lone ASCII byte.
std::string DiskName(std::string_view gbkName);

// The same reduction for a UTF-8 name: Component's rules, walking UTF-8 characters.
std::string Utf8Component(std::string_view utf8Name);

} // namespace SafeFileName
