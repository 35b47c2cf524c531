#pragma once

#include <string>

// Every section and key of the profile, as the settings have always been stored, with the default
// a key has. Code reads and writes the profile through these names only.
namespace ProfileKeys {

// Section "Settings": the application's own settings.
inline constexpr const char* Settings = "Settings";
inline constexpr const char* RemindWindow = "RemindWindow"; // 1: the window's place is kept
inline constexpr const char* WindowWidth = "Window Width";
inline constexpr const char* WindowHeight = "Window Height";
inline constexpr const char* WindowTop = "Window Top";
inline constexpr const char* WindowLeft = "Window Left";
inline constexpr const char* WindowIsZoomed = "Window IsZoomed";
inline constexpr const char* LogoFile = "AVI default file";
inline constexpr const char* LogoFolder = "AVI default path";
inline constexpr const char* DocumentsFolder = "Documents default path";
inline constexpr const char* UrlListFolder = "LHTM default path";
inline constexpr const char* AutosaveDelay = "Autosave_delay"; // seconds
inline constexpr int AutosaveDelayDefault = 60;
inline constexpr const char* AutosaveFile = "Autosave_file";
inline constexpr const char* FavoritesFolder = "Favorites folder";
inline constexpr const char* ListedShop = "Listed shop";
inline constexpr const char* DownloadAskEachTime = "Download ask each time"; // 1: ask where to save

// Section "Recent File List": "File1" … of the URL lists opened last.
inline constexpr const char* RecentFiles = "Recent File List";
inline std::string RecentFile(int number)
{
    return "File" + std::to_string(number);
}

// Section "History": "url1" … of the addresses typed into the address box.
inline constexpr const char* TypedAddresses = "History";
inline std::string TypedAddress(int number)
{
    return "url" + std::to_string(number);
}

} // namespace ProfileKeys
