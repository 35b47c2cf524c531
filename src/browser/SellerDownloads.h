#pragma once

#include "browser/DownloadPlace.h"

#include <QObject>

class CDownloadsDlg;
class Profile;
class QWebEngineDownloadRequest;
class QWidget;
class SessionDownload;
class SessionDownloadList;
class WebProfile;

// The downloads of the seller's windows: each one the web profile lets through is saved where
// its place says, listed in the window "下载", which comes up when a download starts; its end is
// told as a status text.
class SellerDownloads : public QObject
{
    Q_OBJECT

public:
    // folder: where downloads go without asking. The window "下载" is a window of mainWindow.
    SellerDownloads(WebProfile& web, Profile& profile, const QString& folder, QWidget& mainWindow);

    SessionDownloadList& List() const { return *m_list; }
    CDownloadsDlg& Window() const { return *m_window; }
    // Shows the window "下载" over the others.
    void ShowWindow();

signals:
    void StatusText(const QString& text);

private:
    void Take(QWebEngineDownloadRequest* request);
    void TellEnd(const SessionDownload& download);

    DownloadPlace m_place;
    SessionDownloadList* m_list;
    CDownloadsDlg* m_window;
};
