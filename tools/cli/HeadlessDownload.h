#pragma once

#include "flow/RunScope.h"
#include "platform/MarketSettings.h"

#include <string>

class BatchList;

// The item download of the dialog without its window: the flow over two hidden web views on the
// offscreen platform, in the current directory, its texts on the terminal. A seller's "跳过此宝贝"
// is given for every batch item that cannot be downloaded.
class HeadlessDownload
{
public:
    struct Options
    {
        MarketSettings Market; // with the proxy every connection goes through
        std::string Keyword;   // GBK; batch entries whose title lacks it are passed over
        bool DescPictures{true};
    };

    explicit HeadlessDownload(Options options);

    // Runs "下载" for the target (the arguments of the dialog's run target) to its end and returns
    // the exit status: 0 when every item asked for became a row, 1 otherwise. A line on standard
    // error gives the rows written, the wall time and the time of the run's own transfers.
    int Run(BatchList& batch, int startIndex, RunScope scope, const std::string& address);

private:
    Options m_options;
};
