#pragma once

#include "package/DownloadRunView.h"

#include <string>

// What the item download shows and asks besides the run's lines: its target, a line of batch
// progress, a yes-or-no question and the description-picture check box. The download dialog
// implements it with widgets, the command-line tool with lines on the terminal.
class ItemDownloadView : public DownloadRunView
{
public:
    void ShowTarget(const std::string& text) override = 0;
    void ShowBatchProgress(const std::string& text) override = 0;
    // A yes-or-no question; true for yes.
    virtual bool Confirm(const std::string& question) = 0;

    // Whether the pictures of the description are downloaded and pointed at locally.
    virtual bool DescPicturesWanted() const = 0;
};
