#pragma once

#include <QDialog>

class Profile;
class QLabel;
class QLineEdit;
class QPushButton;

// "Autosave Dialog": the file the URL list is saved to automatically and the delay between two
// saves. OK is available only while the delay is a whole number from 1 to the longest delay a
// timer takes; a note under the field says what is wrong. "Browse" chooses the file and creates
// it at once (empty).
class CAutosaveDlg : public QDialog
{
    Q_OBJECT

public:
    CAutosaveDlg(Profile& profile, int delaySeconds, const QString& file,
                 QWidget* parent = nullptr);

    QString File() const;
    // The delay typed; meaningful once the dialog was accepted.
    int DelaySeconds() const { return m_delaySeconds; }

    QLineEdit* FileField() const { return m_file; }
    QLineEdit* DelayField() const { return m_delay; }
    QLabel* DelayNote() const { return m_delayNote; }
    QPushButton* OkButton() const { return m_ok; }

    void OnBrowse();

private:
    void CheckDelay();

    Profile& m_profile;
    QLineEdit* m_file;
    QLineEdit* m_delay;
    QLabel* m_delayNote;
    QPushButton* m_ok;
    int m_delaySeconds;
};
