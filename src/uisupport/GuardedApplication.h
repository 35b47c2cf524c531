#pragma once

#include <QApplication>

// The application object of the windows. A step that runs out of memory (a hostile page can ask
// for a lot) ends that step, not the program: every event handler runs inside notify, so the
// exception is caught there, before it can unwind through the toolkit, and the user is told.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
