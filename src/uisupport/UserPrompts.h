#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QFileDialog;
class QMessageBox;
class QWidget;

// The message boxes, input boxes, file dialogs and modal dialogs of the windows go through here.
// In test mode nothing waits for a hand on the keyboard: a message is only recorded, an input box
// or a file dialog answers with the next text or path a test queued, and a modal dialog is handed
// to the next answer a test queued (nothing queued: the user cancelled).
class UserPrompts
{
public:
    // Acts on a shown dialog as the user would, and may close it.
    using DialogAnswer = std::function<void(QDialog&)>;

    // A message with an OK button and a warning sign, the application title as caption.
    static void Message(QWidget* parent, const QString& text);
    // A report that all went well: as Message, with the sign of an information.
    static void Inform(QWidget* parent, const QString& text);
    // The box Message (warning) or Inform (information) shows: wide enough for its whole
    // caption, however short the text.
    static std::unique_ptr<QMessageBox> MessageBox(QWidget* parent, const QString& text,
                                                   bool information);
    // A question with the buttons Yes and No, the application title as caption; true for Yes.
    static bool Ask(QWidget* parent, const QString& question);
    // A window's question about its own contents: the buttons Yes and No under the window's
    // caption, the toolkit choosing the default button; true for Yes.
    static bool AskWithCaption(QWidget* parent, const QString& caption, const QString& question);

    // A line the user typed in a box that starts with text; nothing when cancelled.
    static std::optional<QString> AskText(QWidget* parent, const QString& title,
                                          const QString& label, const QString& text);
    // The entry the user picked from items, the first one preselected; nothing when cancelled.
    static std::optional<QString> ChooseItem(QWidget* parent, const QString& title,
                                             const QString& label, const QStringList& items);

    // The file the user chose to open; empty when cancelled. filter lists name and patterns
    // alternately, separated by '|' ("HTML Files (*.htm;*.html)|*.htm;*.html|…").
    static QString OpenFileName(QWidget* parent, const QString& folder, const QString& filter);
    // The file chosen in a file dialog the caller has set up; empty when cancelled.
    static QString ChooseFile(QFileDialog& dialog);
    // Such a filter in the form of the toolkit's file dialog ("HTML Files (*.htm *.html);;…").
    static QString DialogFilter(const QString& filter);

    // Shows dialog modally and returns how it was closed (QDialog::Accepted or Rejected).
    static int Exec(QDialog& dialog);
    // Shows a dialog made with new modally, deletes it and returns how it was closed. Its parent
    // may go while it shows (a modeless window closed meanwhile) and take the dialog along:
    // then it is Rejected, and the caller, gone as well when it is that parent, must touch
    // nothing of its own afterwards.
    static int ExecAndDelete(QDialog* dialog);

    static void SetTestMode(bool on);
    static void QueueFileAnswer(const QString& path);
    // The answer of the next question (nothing queued: No). Questions are recorded as messages.
    static void QueueQuestionAnswer(bool yes);
    // What the user types or picks in the next text box or list of entries (nothing queued: the
    // user cancelled). An answer that is not among the entries offered cancels the choice.
    static void QueueTextAnswer(const QString& text);
    // A dialog the answer leaves open is cancelled.
    static void QueueDialogAnswer(DialogAnswer answer);
    // The messages shown since the last call, oldest first; the record is emptied.
    static QStringList TakeMessages();
};
