/*
 * Takes each download request of the web profile from its arrival to its end. Take has the place
 * choose a target, wraps the request in a SessionDownload, adds that to the list and brings up the
 * window. When the download ends, TellEnd turns its state into a status text.
 */
#include "browser/SellerDownloads.h"

#include "browser/CDownloadsDlg.h"
#include "browser/DownloadName.h"
#include "browser/SessionDownload.h"
#include "browser/SessionDownloadList.h"
#include "browser/WebProfile.h"

#include <QDir>
#include <QWebEngineDownloadRequest>

SellerDownloads::SellerDownloads(WebProfile& web, Profile& profile, const QString& folder,
                                 QWidget& mainWindow)
    : QObject(&mainWindow), m_place(profile, folder), m_list(new SessionDownloadList(this)),
      m_window(new CDownloadsDlg(*m_list, m_place, &mainWindow))
{
    connect(&web, &WebProfile::DownloadRequested, this, &SellerDownloads::Take);
}

// The engine's own suggestion is no more trusted than the server's: it becomes a plain name.
void SellerDownloads::Take(QWebEngineDownloadRequest* request)
{
    const QString suggested = request->suggestedFileName().isEmpty() ? request->downloadFileName()
                                                                     : request->suggestedFileName();
    // While a download runs, only its partial file is on disk. Without the paths in flight, two
    // downloads of the same name could be given the same target.
    const auto target = m_place.Choose(m_window->parentWidget(), DownloadName::Plain(suggested),
                                       m_list->PathsInFlight());
    if (!target) {
        request->cancel();
        return;
    }
    // The constructor accepts the request, so the target must be settled before. The download has
    // no parent until Add makes the list its owner.
    auto* download = new SessionDownload(*request, *target);
    m_list->Add(download);
    connect(download, &SessionDownload::Ended, this, [this, download] { TellEnd(*download); });
    ShowWindow();
    // Add appends, so the new download is in the last row.
    m_window->ShowDownload(m_list->rowCount() - 1);
}

void SellerDownloads::ShowWindow()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void SellerDownloads::TellEnd(const SessionDownload& download)
{
    // The path is read at the end because the download may have moved to another free name. A
    // cancelled download gives no status text.
    const QString path = QDir::toNativeSeparators(download.TargetPath());
    if (download.State() == DownloadState::Finished)
        emit StatusText(QStringLiteral("下载完成：%1").arg(path));
    else if (download.State() == DownloadState::Failed)
        emit StatusText(QStringLiteral("下载失败：%1").arg(path));
}
