/*
 * Wraps Qt's event delivery so that std::bad_alloc from a handler is reported on stderr and in a
 * message; other exceptions pass through.
 */
#include "GuardedApplication.h"

#include "uisupport/UserPrompts.h"

#include <cstdio>
#include <new>

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        std::fputs("out of memory: the step was not finished\n", stderr);
        UserPrompts::Message(activeWindow(), QString::fromUtf8("内存不足,当前操作没有完成"));
        // The event counts as handled, though its handler was cut short.
        return true;
    }
}
