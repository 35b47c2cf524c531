/*
 * Lets the user choose the file and the delay for saving the URL list by itself. A change of the
 * delay text runs CheckDelay, which switches OK on or off, writes the note and keeps the last
 * delay that passed. Browse goes its own way: it fills the file field after the chosen file could
 * be written. The dialog starts no saving itself; its results are read through File and
 * DelaySeconds once it was accepted.
 */
#include "shell/CAutosaveDlg.h"

#include "platform/ByteFile.h"
#include "shell/UrlListAutosave.h"
#include "shell/UrlListFileDialog.h"
#include "uisupport/LocalPath.h"
#include "uisupport/StringTable.h"
#include "uisupport/UserPrompts.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CAutosaveDlg::CAutosaveDlg(Profile& profile, int delaySeconds, const QString& file, QWidget* parent)
    : QDialog(parent), m_profile(profile), m_file(new QLineEdit(file, this)),
      m_delay(new QLineEdit(QString::number(delaySeconds), this)), m_delayNote(new QLabel(this)),
      m_delaySeconds(delaySeconds)
{
    setObjectName(QStringLiteral("144"));
    setWindowTitle(QStringLiteral("Autosave Dialog"));
    m_file->setObjectName(QStringLiteral("1012"));
    m_delay->setObjectName(QStringLiteral("1011"));
    auto* browse = new QPushButton(QStringLiteral("Browse"), this);
    browse->setObjectName(QStringLiteral("1013"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field could
    // then press Browse instead of OK.
    browse->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("File to save:"), this), 0, 0);
    layout->addWidget(m_file, 0, 1);
    layout->addWidget(browse, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Delay in Seconds:"), this), 1, 0);
    layout->addWidget(m_delay, 1, 1);
    layout->addWidget(m_delayNote, 2, 1, 1, 2);
    layout->addWidget(buttons, 3, 0, 1, 3);

    connect(browse, &QPushButton::clicked, this, &CAutosaveDlg::OnBrowse);
    connect(m_delay, &QLineEdit::textChanged, this, &CAutosaveDlg::CheckDelay);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The text given to the field's constructor sends no textChanged, so the starting delay is
    // checked by hand. This needs m_ok, which is set above.
    CheckDelay();
}

QString CAutosaveDlg::File() const
{
    return m_file->text();
}

void CAutosaveDlg::CheckDelay()
{
    int seconds = 0;
    const UrlListAutosave::DelayCheck check =
        UrlListAutosave::CheckDelay(m_delay->text().toStdString(), seconds);
    // A failed check leaves the last good value: after 30, text that is no integer keeps
    // m_delaySeconds at 30, but OK is off, so that stale value cannot be accepted.
    if (check == UrlListAutosave::DelayCheck::Valid)
        m_delaySeconds = seconds;
    m_ok->setEnabled(check == UrlListAutosave::DelayCheck::Valid);
    if (check == UrlListAutosave::DelayCheck::NotInteger)
        m_delayNote->setText(StringTable::EnterInteger);
    else if (check == UrlListAutosave::DelayCheck::OutOfRange)
        m_delayNote->setText(QStringLiteral("请键入一个介于 1 和 %1 之间的整数。")
                                 .arg(UrlListAutosave::LongestDelay));
    else
        m_delayNote->clear();
}

// The chosen file exists from now on, empty, so that a file that cannot be written is known
// before autosave starts.
void CAutosaveDlg::OnBrowse()
{
    const QString path = UrlListFileDialog::ChooseToSave(this, m_profile);
    if (path.isEmpty())
        return;
    if (!ByteFile::WriteAll(LocalPath::ToBytes(path), std::string())) {
        UserPrompts::Message(this, StringTable::ErrorOpeningFile);
        return;
    }
    // Reached after a successful write: cancelling or a failed write leaves both the remembered
    // folder and the file field as they were.
    UrlListFileDialog::RememberFolder(m_profile, path);
    m_file->setText(path);
}
