#pragma once

#include "browser/WebEngineSwitches.h"
#include "uisupport/GuardedApplication.h"

#include <QApplication>
#include <QByteArray>

#include <string>

// The application object of a GUI test program, made on the first call and kept to the end of
// the program (the web engine starts once per process): widgets on the offscreen platform unless
// another platform is asked for, the web engine without its sandbox (tests may run as root) and
// with the product's network switches, through proxy ("host:port"; empty for none). The web
// engine reads its switches once, so only the first call's proxy counts.
inline QApplication& GuiTestApplication(const std::string& proxy = {})
{
    static QApplication* application = [&proxy] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox").trimmed());
        WebEngineSwitches::Prepare(proxy);
        static int argc = 1;
        static char name[] = "kelvo-gui-test";
        static char* argv[] = {name, nullptr};
        return new GuardedApplication(argc, argv);
    }();
    return *application;
}
