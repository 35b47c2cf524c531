#pragma once

#include <QSet>
#include <QString>

#include <optional>

class Profile;
class QWidget;

// Where a download is saved: in the download folder, without asking, under a name that no file
// there has yet; or, when the profile says so, where the seller picks each time.
class DownloadPlace
{
public:
    struct Target
    {
        QString Path;
        // The seller chose a file that is there and agreed to replace it.
        bool ReplacesFile{false};
    };

    // The desktop's download folder, else "Downloads" in the home folder.
    static QString DesktopFolder();

    DownloadPlace(Profile& profile, QString folder);

    const QString& Folder() const { return m_folder; }
    bool AsksEachTime() const;
    void SetAsksEachTime(bool ask);

    // The file for a download named name; nothing when the seller cancelled the file dialog.
    // takenPaths are the files that downloads still running will become.
    std::optional<Target> Choose(QWidget* dialogParent, const QString& name,
                                 const QSet<QString>& takenPaths) const;

    // The path of the first of name, "name (1)", "name (2)" … that is neither in folder nor
    // among takenPaths.
    static QString FreePath(const QString& folder, const QString& name,
                            const QSet<QString>& takenPaths = {});

private:
    std::optional<Target> AskForFile(QWidget* dialogParent, const QString& name) const;

    Profile& m_profile;
    QString m_folder;
};
