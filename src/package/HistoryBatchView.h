#pragma once

#include "package/DownloadRunView.h"

// What the history batch asks through its window besides the run's lines: the check box
// "只下载没有下载过的历史宝贝". The history batch dialog implements it with widgets, the
// command-line tool from its options.
class HistoryBatchView : public DownloadRunView
{
public:
    // Whether an entry is passed over when an entry of the same title is downloaded.
    virtual bool OnlyNotDownloaded() const = 0;
};
