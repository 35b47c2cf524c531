#pragma once

#include "shell/UrlListAutosave.h"

#include <QObject>
#include <QTimer>

#include <string>
#include <vector>

class Profile;
class QAction;
class QLabel;
class ShellHost;

// Saving and opening the URL list (the addresses of the open browser windows, in window order)
// and its automatic saving every few seconds while "自动保存" is checked.
class CUrlListCommands : public QObject
{
    Q_OBJECT

public:
    // A list of more lines than this asks before it opens its windows.
    static constexpr std::size_t LinesOpenedWithoutAsking = 100;

    // autosaveCommand is the checkable "自动保存" item of the window menu; autosavePane the status
    // pane that shows "AS" while autosave is on.
    CUrlListCommands(ShellHost& host, Profile& profile, QAction& autosaveCommand,
                     QLabel& autosavePane);

    // "保存 &URL 列表": the list and its HTML index, to a file the user chooses.
    void OnSaveUrlList();
    // "打开 U&RL 列表..": a list the user chooses.
    void OnOpenUrlList();
    // Opens a new browser window for every address of the list file at path; the addresses go
    // to the address bar's drop-down list too. Says so when the file cannot be read (a FIFO or a
    // device is not read at all); asks first when the list is long.
    void ReadUrlList(const QString& path);

    // "自动保存": switches autosave off, or asks for delay and file and switches it on.
    void OnAutosave();
    // One tick of the autosave timer.
    void OnAutosaveTick();

    const UrlListAutosave& Autosave() const { return m_autosave; }
    const QTimer& AutosaveTimer() const { return m_autosaveTimer; }

signals:
    // A URL list was saved, or opened its windows, from the menu or as a document (the command
    // line, a drop, a second start, the recent files): the file to offer again.
    void ListFileUsed(const QString& path);

private:
    void OpenListedWindows(const QString& path, const std::vector<std::string>& lines);
    void ShowAutosaveMark(bool on);

    ShellHost& m_host;
    Profile& m_profile;
    QAction& m_autosaveCommand;
    QLabel& m_autosavePane;
    UrlListAutosave m_autosave;
    QTimer m_autosaveTimer; // timer 105
};
