#pragma once

#include <string>

// Internet shortcut files (".url"), the favorites the browser shares with the desktop: a text
// file in the INI layout whose section "InternetShortcut" holds the address as "URL". Addresses
// are GBK bytes; paths are in the platform's encoding.
namespace InternetShortcut {

// Writes exactly "[InternetShortcut]\r\nURL=" + address, with no line end after it, creating
// the file or overwriting an existing one. Returns 1, or 0 when the file cannot be created.
int Write(const std::string& path, const std::string& address);

// The address as the favorites menu reads it: the value "URL" of the section
// "InternetShortcut" (section and key ignoring case, blanks around key and value dropped, one
// pair of enclosing quotes removed, at most 2047 bytes). "" when the file, the section or the
// key is missing.
std::string ReadMenuAddress(const std::string& path);

// The address as the favorites tree reads it: the text after the first "URL=" of the whole file
// up to "Modified" if that follows (line ends before it stay part of the address). Returns 1
// with address set, 0 when the file holds no "URL=", -1 when it cannot be opened.
int ReadTreeAddress(const std::string& path, std::string& address);

} // namespace InternetShortcut
