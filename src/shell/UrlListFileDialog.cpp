#include "shell/UrlListFileDialog.h"

#include "app/UserPrompts.h"
#include "platform/Profile.h"
#include "shell/ShellStrings.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

const char* const Section = "Settings";
const char* const FolderKey = "LHTM default path";

struct DialogSeam
{
    bool TestMode{false};
    QStringList Answers;
};

DialogSeam& Seam()
{
    static DialogSeam seam;
    return seam;
}

QString Choose(QWidget* parent, const Profile& profile, QFileDialog::AcceptMode mode)
{
    if (Seam().TestMode)
        return Seam().Answers.isEmpty() ? QString() : Seam().Answers.takeFirst();
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setNameFilter(UserPrompts::DialogFilter(ShellStrings::UrlListFilter));
    dialog.setDefaultSuffix(QStringLiteral("lhtm"));
    dialog.setDirectory(QString::fromStdString(profile.GetString(Section, FolderKey, "")));
    dialog.selectFile(QStringLiteral("*.lhtm"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

namespace UrlListFileDialog {

QString ChooseToSave(QWidget* parent, const Profile& profile)
{
    return Choose(parent, profile, QFileDialog::AcceptSave);
}

QString ChooseToOpen(QWidget* parent, const Profile& profile)
{
    return Choose(parent, profile, QFileDialog::AcceptOpen);
}

void RememberFolder(Profile& profile, const QString& path)
{
    profile.WriteString(Section, FolderKey,
                        (QFileInfo(path).absolutePath() + QLatin1Char('/')).toStdString());
}

void SetTestMode(bool on)
{
    Seam() = DialogSeam{};
    Seam().TestMode = on;
}

void QueueAnswer(const QString& path)
{
    Seam().Answers.append(path);
}

} // namespace UrlListFileDialog
