#pragma once

#include <QDialog>

class DownloadPlace;
class QCheckBox;
class QPushButton;
class QTableView;
class SessionDownload;
class SessionDownloadList;

// "下载": this session's downloads with name, size, progress, speed and state. "打开文件夹"
// shows the chosen download's folder (the download folder when none is chosen), "取消" stops the
// chosen download, and "每次询问保存位置" has every later download ask where it goes. Made once;
// closing only hides it.
class CDownloadsDlg : public QDialog
{
    Q_OBJECT

public:
    CDownloadsDlg(SessionDownloadList& list, DownloadPlace& place, QWidget* parent = nullptr);

    QTableView& Table() const { return *m_table; }
    QPushButton& CancelButton() const { return *m_cancel; }
    QCheckBox& AskEachTimeBox() const { return *m_askEachTime; }

    // Chooses the list's line row and brings it into view.
    void ShowDownload(int row);

private:
    SessionDownload* Chosen() const;
    void EnableCancel();
    void OpenFolder();
    void CancelChosen();

    SessionDownloadList& m_list;
    DownloadPlace& m_place;
    QTableView* m_table{nullptr};
    QPushButton* m_openFolder{nullptr};
    QPushButton* m_cancel{nullptr};
    QCheckBox* m_askEachTime{nullptr};
};
