#pragma once

#include "extract/PublishSettings.h"

#include <string>
#include <string_view>

// The "set.txt" file: the 25 fields in order, each a length-prefixed string without terminator.
// The prefix is one byte n when n < 255; byte 0xFF and n as 2 bytes little-endian when
// n < 65534; bytes 0xFF 0xFF 0xFF and n as 4 bytes little-endian above that. Field bytes are
// GBK and are neither converted nor checked.

// The bytes of the file for this block, exactly as given. The settings dialog empties the first
// field before it saves; the file layer writes every field it receives, so a block read and
// saved again stays byte for byte what it was.
std::string EncodePublishSettings(const PublishSettings& settings);

// Reads the fields in order from bytes into a block that starts empty. Reading stops at the 25th
// field (anything after it is ignored) or where the bytes end or a length does not fit in what
// is left; the fields read so far are kept and the rest stay empty. Returns the number of fields
// read.
int DecodePublishSettings(std::string_view bytes, PublishSettings& settings);

// Loads the file at path. A file that cannot be opened leaves every field empty and gives 0; any
// file that can be read gives 1, also when it is empty or ends early.
int LoadPublishSettings(const std::string& path, PublishSettings& settings);

// Replaces the file at path with the block, written beside it and renamed, so the previous
// settings stay when the new ones cannot all be written. Returns 0 when they could not.
int SavePublishSettings(const std::string& path, const PublishSettings& settings);
