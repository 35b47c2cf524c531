#pragma once

#include <string>

// What a download run shows and asks through its window, whichever download it is: two status
// lines, the skip and download buttons, message boxes, the output folder and the keyword edit.
// Texts are GBK. The download dialogs implement it with widgets, the command-line tool with lines
// on the terminal.
class DownloadRunView
{
public:
    virtual ~DownloadRunView() = default;

    // What the next "下载" downloads, or what waits for the run under way to stand. A window
    // without that line shows nothing.
    virtual void ShowTarget(const std::string&) {}
    virtual void ShowFirstStatus(const std::string& text) = 0;
    virtual void ShowSecondStatus(const std::string& text) = 0;
    // How far a batch has come. A window without that line shows nothing.
    virtual void ShowBatchProgress(const std::string&) {}
    virtual void EnableSkip(bool enabled) = 0;
    // "下载" is unavailable while a run goes on.
    virtual void EnableDownload(bool enabled) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // A message that tells of work done rather than of a fault.
    virtual void ShowReport(const std::string& text) { ShowMessage(text); }
    // Shows the folder (a path of the file system) in the desktop's file manager.
    virtual void OpenFolder(const std::string& path) = 0;

    // The keyword that batch entries' titles must contain; empty: every entry.
    virtual std::string Keyword() const = 0;
};
