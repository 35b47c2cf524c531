#pragma once

#include <string>

// What the history batch shows and asks through its window: two status lines, the skip and
// download buttons, message boxes and the output folder, the keyword edit and the check box
// "只下载没有下载过的历史宝贝". Texts are GBK. The history batch dialog implements it with widgets,
// the command-line tool with lines on the terminal.
class HistoryBatchView
{
public:
    virtual ~HistoryBatchView() = default;

    virtual void ShowFirstStatus(const std::string& text) = 0;
    virtual void ShowSecondStatus(const std::string& text) = 0;
    virtual void EnableSkip(bool enabled) = 0;
    // "下载" is unavailable while a run goes on.
    virtual void EnableDownload(bool enabled) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // Shows the folder (a path of the file system) in the desktop's file manager.
    virtual void OpenFolder(const std::string& path) = 0;

    // The keyword that entries' titles must contain; empty: every entry.
    virtual std::string Keyword() const = 0;
    // Whether an entry is passed over when an entry of the same title is downloaded.
    virtual bool OnlyNotDownloaded() const = 0;
};
