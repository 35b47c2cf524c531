#pragma once

#include <string>

// What the item download flow shows and asks through its window: its target, two status lines, a
// line of batch progress, the skip button, the keyword edit, the description-picture check box,
// message boxes and the output folder. Texts are GBK. The download dialog implements it with
// widgets, the command-line tool with lines on the terminal.
class ItemDownloadView
{
public:
    virtual ~ItemDownloadView() = default;

    // What the next "下载" downloads, or what waits for the run under way to stand.
    virtual void ShowTarget(const std::string& text) = 0;
    virtual void ShowFirstStatus(const std::string& text) = 0;
    virtual void ShowSecondStatus(const std::string& text) = 0;
    virtual void ShowBatchProgress(const std::string& text) = 0;
    virtual void EnableSkip(bool enabled) = 0;
    // "下载" is unavailable while a run goes on.
    virtual void EnableDownload(bool enabled) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // A yes-or-no question; true for yes.
    virtual bool Confirm(const std::string& question) = 0;
    // Shows the folder (a path of the file system) in the desktop's file manager.
    virtual void OpenFolder(const std::string& path) = 0;

    // The keyword that batch entries' titles must contain; empty: every entry.
    virtual std::string Keyword() const = 0;
    // Whether the pictures of the description are downloaded and pointed at locally.
    virtual bool DescPicturesWanted() const = 0;
};
