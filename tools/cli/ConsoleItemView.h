#pragma once

#include "package/ItemDownloadView.h"

#include <string>

// The item download's window on a terminal: every status text that changes is printed on a line
// of its own (UTF-8), as are messages; the keyword and the description-picture choice come from
// the command line.
class ConsoleItemView : public ItemDownloadView
{
public:
    ConsoleItemView(std::string keyword, bool descPictures);

    void ShowTarget(const std::string& text) override;
    void ShowFirstStatus(const std::string& text) override;
    void ShowSecondStatus(const std::string& text) override;
    void ShowBatchProgress(const std::string& text) override;
    void EnableSkip(bool) override {}
    void EnableDownload(bool) override {}
    void ShowMessage(const std::string& text) override;
    // The command line asked for the download: the question is printed and answered yes.
    bool Confirm(const std::string& question) override;
    void OpenFolder(const std::string&) override {}
    std::string Keyword() const override { return m_keyword; }
    bool DescPicturesWanted() const override { return m_descPictures; }

private:
    std::string m_keyword; // GBK
    bool m_descPictures;
    std::string m_target;
    std::string m_first;
    std::string m_second;
    std::string m_progress;
};
