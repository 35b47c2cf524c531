/*
 * Shows message boxes and file dialogs, or in test mode records the messages and takes the answers
 * from a queue. One state object holds the mode, the queue and the record, and each prompt looks
 * at it first.
 */
#include "app/UserPrompts.h"

#include "app/QSettingsProfile.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

struct PromptSeam
{
    bool TestMode{false};
    QStringList OpenFileAnswers;
    QStringList Messages;
};

// Built on first use, so it is ready whoever calls first.
PromptSeam& Seam()
{
    static PromptSeam seam;
    return seam;
}

} // namespace

void UserPrompts::Message(QWidget* parent, const QString& text)
{
    if (Seam().TestMode) {
        Seam().Messages.append(text);
        return;
    }
    QMessageBox::warning(parent, QSettingsProfile::ApplicationTitle, text, QMessageBox::Ok);
}

QString UserPrompts::OpenFileName(QWidget* parent, const QString& folder, const QString& filter)
{
    if (Seam().TestMode)
        return Seam().OpenFileAnswers.isEmpty() ? QString() : Seam().OpenFileAnswers.takeFirst();
    return QFileDialog::getOpenFileName(parent, QString(), folder, DialogFilter(filter));
}

QString UserPrompts::DialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Names stand at even places, patterns after them. An empty name ends the list, as the closing
    // "||" gives, and a last name without patterns is left out.
    for (int at = 0; at + 1 < parts.size() && !parts.at(at).isEmpty(); at += 2) {
        QStringList patterns = parts.at(at + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // "*.*" stands for every file, also one without a dot.
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        // The name's own bracket is cut off because the patterns are added in a new one: "AVI File
        // (*.avi)|*.avi" gives "AVI File (*.avi)".
        const QString name = parts.at(at).section(QLatin1Char('('), 0, 0).trimmed();
        entries.append(name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

void UserPrompts::SetTestMode(bool on)
{
    // Switching either way drops queued answers and recorded messages, so a test queues its
    // answers after this call.
    Seam() = PromptSeam{};
    Seam().TestMode = on;
}

void UserPrompts::QueueOpenFileAnswer(const QString& path)
{
    Seam().OpenFileAnswers.append(path);
}

QStringList UserPrompts::TakeMessages()
{
    QStringList messages;
    messages.swap(Seam().Messages);
    return messages;
}
