#pragma once

#include "browser/WebEngineBrowserControl.h"
#include "browser/WebProfile.h"
#include "platform/CookieJar.h"

#include "TempFolder.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Browser controls on a web profile of the test's own, in a widget that holds them, with the waits
// that tests of the controls have in common. The application must be there first.
class WebControlFixture : public ::testing::Test
{
protected:
    static constexpr int LoadWait = 30000;

    WebEngineBrowserControl*
    NewControl(WebEngineBrowserControl::Role role = WebEngineBrowserControl::Role::Window)
    {
        return new WebEngineBrowserControl(*profile, &host, role);
    }

    // Loads address; false when the page did not complete in time.
    static bool Load(BrowserControl& control, const QString& address)
    {
        QSignalSpy complete(&control, &BrowserControl::DocumentComplete);
        control.Navigate(address);
        return complete.wait(LoadWait);
    }

    // What script gave; invalid when no answer came in time.
    static QVariant Run(BrowserControl& control, const QString& script,
                        BrowserControl::ScriptWorld world)
    {
        std::optional<QVariant> answer;
        control.RunScript(script, world, [&answer](const QVariant& value) { answer = value; });
        return QTest::qWaitFor([&answer] { return answer.has_value(); }, LoadWait) ? *answer
                                                                                   : QVariant();
    }

    // Declared so that the views go first, then the profile, then the jar.
    TempFolder storage;
    CookieJar jar;
    std::unique_ptr<WebProfile> profile =
        std::make_unique<WebProfile>(jar, QString::fromStdString(storage.Path().string()));
    QWidget host;
};
