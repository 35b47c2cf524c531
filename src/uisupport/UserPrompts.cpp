/*
 * Shows messages, questions and dialogs to the user, or in test mode answers them from queues
 * without waiting for anyone. The prompts look at one state shared by the whole process: with test
 * mode on, a message is recorded and a prompt takes the next queued answer, an empty queue
 * standing for No or cancel; otherwise a Qt dialog runs modally. A test calls SetTestMode before
 * it queues answers, because that call wipes the queues, and collects the recorded texts with
 * TakeMessages.
 */
#include "uisupport/UserPrompts.h"

#include "uisupport/StringTable.h"

#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

#include <deque>

namespace {

// Answers are taken from the front of each queue and added at the back, so they are used in the
// order queued. Each kind of prompt has its own queue; the order between kinds is not checked.
struct PromptSeam
{
    bool TestMode{false};
    QStringList FileAnswers;
    std::deque<bool> QuestionAnswers;
    QStringList TextAnswers;
    std::deque<UserPrompts::DialogAnswer> DialogAnswers;
    QStringList Messages;
};

// Created on first use, so it is ready even for a call made while other static objects are still
// being set up.
PromptSeam& Seam()
{
    static PromptSeam seam;
    return seam;
}

// An empty string is what a cancelled file dialog gives, so a test can also queue one to play a
// cancel.
QString NextFileAnswer()
{
    return Seam().FileAnswers.isEmpty() ? QString() : Seam().FileAnswers.takeFirst();
}

// A question is recorded as a message; its answer is the next one queued, No when none is.
bool NextQuestionAnswer(const QString& question)
{
    Seam().Messages.append(question);
    if (Seam().QuestionAnswers.empty())
        return false;
    const bool yes = Seam().QuestionAnswers.front();
    Seam().QuestionAnswers.pop_front();
    return yes;
}

// No value means cancelled, which differs from a queued empty text: that one is an answer.
std::optional<QString> NextTextAnswer()
{
    if (Seam().TextAnswers.isEmpty())
        return std::nullopt;
    return Seam().TextAnswers.takeFirst();
}

std::optional<QString> Answered(bool ok, const QString& answer)
{
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

// The dialog is shown as the user would see it, without an event loop of its own.
int AnswerDialog(QDialog& dialog)
{
    if (Seam().DialogAnswers.empty())
        return QDialog::Rejected;
    // Taken off the queue before it runs, so that a dialog opened from inside the answer gets the
    // next one and not this one again.
    const UserPrompts::DialogAnswer answer = std::move(Seam().DialogAnswers.front());
    Seam().DialogAnswers.pop_front();
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // The answer may delete the dialog. The guarded pointer turns null then, and the dialog must
    // not be touched any more.
    const QPointer<QDialog> shown(&dialog);
    answer(dialog);
    if (!shown)
        return QDialog::Rejected;
    // An answer that leaves the dialog open counts as a cancel; one that accepted it has already
    // hidden it, and its result stands.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

// Room the window manager takes from a caption: the window's icon and its buttons.
constexpr int CaptionSurroundWidth = 160;

void ShowMessage(QWidget* parent, const QString& text, bool information)
{
    if (Seam().TestMode) {
        Seam().Messages.append(text);
        return;
    }
    UserPrompts::MessageBox(parent, text, information)->exec();
}

} // namespace

std::unique_ptr<QMessageBox> UserPrompts::MessageBox(QWidget* parent, const QString& text,
                                                     bool information)
{
    auto box =
        std::make_unique<QMessageBox>(information ? QMessageBox::Information : QMessageBox::Warning,
                                      StringTable::ApplicationTitle, text, QMessageBox::Ok, parent);
    // A box sizes itself to its text; a short text would leave the caption cut off.
    auto* layout = static_cast<QGridLayout*>(box->layout());
    const int captionWidth =
        box->fontMetrics().horizontalAdvance(StringTable::ApplicationTitle) + CaptionSurroundWidth;
    // The spacer takes a new last row across all columns, so it sets a least width for the whole
    // box and leaves the cells of the text and buttons alone. The cast above relies on QMessageBox
    // using a grid layout.
    layout->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                    layout->rowCount(), 0, 1, layout->columnCount());
    return box;
}

void UserPrompts::Message(QWidget* parent, const QString& text)
{
    ShowMessage(parent, text, false);
}

void UserPrompts::Inform(QWidget* parent, const QString& text)
{
    ShowMessage(parent, text, true);
}

// No is the default button, so Enter pressed without reading does not agree; the test answer falls
// back to No as well.
bool UserPrompts::Ask(QWidget* parent, const QString& question)
{
    if (Seam().TestMode)
        return NextQuestionAnswer(question);
    return QMessageBox::question(parent, StringTable::ApplicationTitle, question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// In test mode only the question is recorded, not the caption.
bool UserPrompts::AskWithCaption(QWidget* parent, const QString& caption, const QString& question)
{
    if (Seam().TestMode)
        return NextQuestionAnswer(question);
    return QMessageBox::question(parent, caption, question) == QMessageBox::Yes;
}

std::optional<QString> UserPrompts::AskText(QWidget* parent, const QString& title,
                                            const QString& label, const QString& text)
{
    if (Seam().TestMode)
        return NextTextAnswer();
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    return Answered(ok, answer);
}

std::optional<QString> UserPrompts::ChooseItem(QWidget* parent, const QString& title,
                                               const QString& label, const QStringList& items)
{
    if (Seam().TestMode) {
        const std::optional<QString> answer = NextTextAnswer();
        // A queued text that is not among the items is used up and counts as a cancel, since the
        // real list cannot be edited and could not return it.
        return answer && items.contains(*answer) ? answer : std::nullopt;
    }
    bool ok = false;
    const QString answer = QInputDialog::getItem(parent, title, label, items, 0, false, &ok);
    return Answered(ok, answer);
}

QString UserPrompts::OpenFileName(QWidget* parent, const QString& folder, const QString& filter)
{
    if (Seam().TestMode)
        return NextFileAnswer();
    return QFileDialog::getOpenFileName(parent, QString(), folder, DialogFilter(filter));
}

// The caller sets up the dialog and keeps it; in test mode it is never shown, so its filter and
// start folder have no effect on the answer.
QString UserPrompts::ChooseFile(QFileDialog& dialog)
{
    if (Seam().TestMode)
        return NextFileAnswer();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// Turns the "name|patterns|" form of the string table into Qt's: "LHTM Files (*.lhtm)|*.lhtm|All
// Files (*.*)|*.*||" becomes "LHTM Files (*.lhtm);;All Files (*)".
QString UserPrompts::DialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Takes the parts in pairs. An empty name ends the list, as after the closing "||"; with a
    // single closing "|" the last part has no partner and the size test stops the loop.
    for (int at = 0; at + 1 < parts.size() && !parts.at(at).isEmpty(); at += 2) {
        QStringList patterns = parts.at(at + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // "*.*" stands for every file, also one without a dot.
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        // The name is cut at its first "(" because the patterns are put in brackets again below
        // and would otherwise show twice.
        const QString name = parts.at(at).section(QLatin1Char('('), 0, 0).trimmed();
        entries.append(name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

int UserPrompts::Exec(QDialog& dialog)
{
    return Seam().TestMode ? AnswerDialog(dialog) : dialog.exec();
}

// Takes over a dialog made with new. If it was deleted while it ran, for instance along with its
// parent, the null pointer prevents a second delete and the result is Rejected.
int UserPrompts::ExecAndDelete(QDialog* dialog)
{
    const QPointer<QDialog> shown(dialog);
    const int result = Exec(*dialog);
    if (!shown)
        return QDialog::Rejected;
    delete dialog;
    return result;
}

// Replaces the whole state whether switching on or off, so no answer or message is carried from
// one test into the next.
void UserPrompts::SetTestMode(bool on)
{
    Seam() = PromptSeam{};
    Seam().TestMode = on;
}

void UserPrompts::QueueFileAnswer(const QString& path)
{
    Seam().FileAnswers.append(path);
}

void UserPrompts::QueueQuestionAnswer(bool yes)
{
    Seam().QuestionAnswers.push_back(yes);
}

void UserPrompts::QueueTextAnswer(const QString& text)
{
    Seam().TextAnswers.append(text);
}

void UserPrompts::QueueDialogAnswer(DialogAnswer answer)
{
    Seam().DialogAnswers.push_back(std::move(answer));
}

// Swapping hands over the record and leaves it empty, so each call returns only what came since
// the last one.
QStringList UserPrompts::TakeMessages()
{
    QStringList messages;
    messages.swap(Seam().Messages);
    return messages;
}
