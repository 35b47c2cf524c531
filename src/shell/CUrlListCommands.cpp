#include "shell/CUrlListCommands.h"

#include "platform/QtCodePage.h"
#include "shell/CAutosaveDlg.h"
#include "shell/ShellHost.h"
#include "shell/UrlListFile.h"
#include "shell/UrlListFileDialog.h"
#include "shell/WindowAddressList.h"
#include "uisupport/LocalPath.h"
#include "uisupport/StringTable.h"
#include "uisupport/UserPrompts.h"

#include <QAction>
#include <QLabel>

CUrlListCommands::CUrlListCommands(ShellHost& host, Profile& profile, QAction& autosaveCommand,
                                   QLabel& autosavePane)
    : QObject(&host.MainWindow()), m_host(host), m_profile(profile),
      m_autosaveCommand(autosaveCommand), m_autosavePane(autosavePane), m_autosave(profile)
{
    m_autosaveTimer.setObjectName(QStringLiteral("105"));
    m_autosaveCommand.setCheckable(true);
    m_autosaveCommand.setChecked(false);
    connect(&m_autosaveTimer, &QTimer::timeout, this, &CUrlListCommands::OnAutosaveTick);
}

// A list whose slots are all blank (every window closed one by one) still saves, empty; only a
// list without slots (nothing opened yet, or "关闭" closed everything) has nothing to save.
void CUrlListCommands::OnSaveUrlList()
{
    if (m_host.WindowAddresses().Empty()) {
        UserPrompts::Message(&m_host.MainWindow(), StringTable::NoListToSave);
        return;
    }
    const QString path = UrlListFileDialog::ChooseToSave(&m_host.MainWindow(), m_profile);
    if (path.isEmpty())
        return;
    if (!UrlListFile::Save(LocalPath::ToBytes(path), m_host.WindowAddresses().Slots())) {
        UserPrompts::Message(&m_host.MainWindow(), StringTable::ErrorOpeningFile);
        return;
    }
    UrlListFileDialog::RememberFolder(m_profile, path);
    emit ListFileUsed(path);
}

void CUrlListCommands::OnOpenUrlList()
{
    const QString path = UrlListFileDialog::ChooseToOpen(&m_host.MainWindow(), m_profile);
    if (path.isEmpty())
        return;
    std::vector<std::string> lines;
    if (!UrlListFile::Read(LocalPath::ToBytes(path), lines)) {
        UserPrompts::Message(&m_host.MainWindow(), StringTable::ErrorOpeningFile);
        return;
    }
    UrlListFileDialog::RememberFolder(m_profile, path);
    OpenListedWindows(path, lines);
}

void CUrlListCommands::ReadUrlList(const QString& path)
{
    std::vector<std::string> lines;
    if (!UrlListFile::Read(LocalPath::ToBytes(path), lines)) {
        UserPrompts::Message(&m_host.MainWindow(), StringTable::ErrorOpeningFile);
        return;
    }
    OpenListedWindows(path, lines);
}

// A list of hundreds of lines, from a stranger or saved by mistake, would bury the desktop in
// windows: that many are opened only when the user says so, and a list left unopened is not
// offered again.
void CUrlListCommands::OpenListedWindows(const QString& path, const std::vector<std::string>& lines)
{
    if (lines.size() > LinesOpenedWithoutAsking &&
        !UserPrompts::Ask(&m_host.MainWindow(), StringTable::ConfirmManyWindows.arg(
                                                    static_cast<qulonglong>(lines.size()))))
        return;
    for (const std::string& line : lines) {
        const QString address = QtCodePage::FromGbk(line);
        if (address.isEmpty()) {
            m_host.OpenBlankWindow();
            continue;
        }
        m_host.OpenInNewWindow(address);
        m_host.AppendTypedAddress(address);
    }
    emit ListFileUsed(path);
}

void CUrlListCommands::OnAutosave()
{
    if (m_autosave.IsOn()) {
        m_autosave.SwitchOff();
        m_autosaveTimer.stop();
        ShowAutosaveMark(false);
        return;
    }
    CAutosaveDlg dialog(m_profile, m_autosave.DelaySeconds(),
                        LocalPath::FromBytes(m_autosave.File()), &m_host.MainWindow());
    if (UserPrompts::Exec(dialog) != QDialog::Accepted) {
        ShowAutosaveMark(false);
        return;
    }
    m_autosave.SwitchOn(dialog.DelaySeconds(), LocalPath::ToBytes(dialog.File()));
    ShowAutosaveMark(true);
    m_autosaveTimer.start(m_autosave.IntervalMilliseconds());
}

// The check mark and the "AS" of the last status pane show whether autosave is on.
void CUrlListCommands::ShowAutosaveMark(bool on)
{
    m_autosaveCommand.setChecked(on);
    m_autosavePane.setText(on ? QStringLiteral("AS") : QString());
}

void CUrlListCommands::OnAutosaveTick()
{
    m_host.SetStatusText(StringTable::AutosaveDone);
    if (m_autosave.Tick(m_host.WindowAddresses().Slots()) ==
        UrlListAutosave::TickResult::CannotCreate)
        UserPrompts::Message(&m_host.MainWindow(), StringTable::ErrorOpeningFile);
}
