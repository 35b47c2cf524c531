#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The message boxes and file dialogs of the windows go through here. In test mode nothing is
// shown: a message is only recorded, and a file dialog answers with the next answer a test queued
// (none queued: the user cancelled), so a test never waits for a hand on the keyboard.
class UserPrompts
{
public:
    // A message with an OK button, the application title as caption.
    static void Message(QWidget* parent, const QString& text);

    // The file the user chose to open; empty when cancelled. filter lists name and patterns
    // alternately, separated by '|' ("HTML Files (*.htm;*.html)|*.htm;*.html|…").
    static QString OpenFileName(QWidget* parent, const QString& folder, const QString& filter);
    // Such a filter in the form of the toolkit's file dialog ("HTML Files (*.htm *.html);;…").
    static QString DialogFilter(const QString& filter);

    static void SetTestMode(bool on);
    static void QueueOpenFileAnswer(const QString& path);
    // The messages shown since the last call, oldest first; the record is emptied.
    static QStringList TakeMessages();
};
