#pragma once

#include "app/AppServices.h"
#include "app/CMainFrame.h"
#include "app/CRavlinApp.h"
#include "app/CRavlinView.h"
#include "app/InstanceChannel.h"
#include "app/QSettingsProfile.h"
#include "browser/WebEngineBrowserControl.h"
#include "browser/WebProfile.h"
#include "platform/CookieJar.h"
#include "platform/MarketSettings.h"
#include "platform/NetworkContext.h"
#include "platform/TransferPool.h"
#include "uisupport/UserPrompts.h"

#include "GuiTestApplication.h"
#include "TempFolder.h"

#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

// The application started as the executable starts it, on a profile, a web profile and a work
// folder of the test's own; message boxes and file dialogs answer without showing.
class ShellFixture : public ::testing::Test
{
protected:
    static constexpr int LoadWait = 30000;

    static void SetUpTestSuite() { GuiTestApplication(); }

    void SetUp() override
    {
        UserPrompts::SetTestMode(true);
        m_previousFolder = QDir::currentPath();
        QDir().mkpath(Path("work"));
        QDir().mkpath(Path("app"));
        QDir::setCurrent(Path("work"));
        m_web = std::make_unique<WebProfile>(m_cookies, Path("web"));
        m_profile = std::make_unique<QSettingsProfile>(Path("profile"));
    }

    void TearDown() override
    {
        m_app.reset();
        m_web.reset();
        QDir::setCurrent(m_previousFolder);
        UserPrompts::SetTestMode(false);
    }

    QString Path(const QString& name) const
    {
        return QString::fromStdString((m_folder / name.toStdString()).string());
    }

    // A page in the test's folder; its address as the browser shows it.
    QString WritePage(const QString& name, const std::string& html) const
    {
        std::ofstream(Path(name).toStdString(), std::ios::binary) << html;
        return QUrl::fromLocalFile(Path(name)).toString();
    }

    // The application as InitInstance leaves it: the main window shown, the rest of start-up
    // still to come.
    CRavlinApp& Launch(const QStringList& files = {}, InstanceChannel* shellChannel = nullptr)
    {
        m_app.reset();
        m_services = std::make_unique<AppServices>(
            AppServices{*m_profile, m_market, m_network, m_transfers, *m_web, Path("app")});
        m_app = std::make_unique<CRavlinApp>(*m_services);
        EXPECT_TRUE(m_app->InitInstance(files, shellChannel));
        return *m_app;
    }

    CMainFrame& Start(const QStringList& files = {})
    {
        QSignalSpy finished(&Launch(files), &CRavlinApp::StartUpFinished);
        EXPECT_TRUE(finished.wait(LoadWait));
        return *m_app->MainFrame();
    }

    CMainFrame& Frame() const { return *m_app->MainFrame(); }

    void Trigger(int command) const { Frame().Command(command)->trigger(); }

    // Whether the menu bar's "助手" menu holds the command.
    bool InAssistantMenu(const QAction* command) const
    {
        for (const QAction* menu : Frame().menuBar()->actions()) {
            if (menu->text() == QStringLiteral("助手(&A)"))
                return menu->menu()->actions().contains(command);
        }
        return false;
    }

    // Runs what a user does in the next modal dialog once it shows.
    template <class Dialog> static void InNextDialog(std::function<void(Dialog&)> act)
    {
        UserPrompts::QueueDialogAnswer([act](QDialog& shown) {
            auto* dialog = qobject_cast<Dialog*>(&shown);
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }

    // Waits for the page the view is loading to finish.
    static bool WaitForLoad(CRavlinView& view)
    {
        QSignalSpy complete(&view.Control(), &BrowserControl::DocumentComplete);
        return complete.wait(LoadWait);
    }

    TempFolder m_folder;
    QString m_previousFolder;
    MarketSettings m_market;
    CookieJar m_cookies;
    NetworkContext m_network{"", &m_cookies};
    TransferPool m_transfers;
    std::unique_ptr<WebProfile> m_web;
    std::unique_ptr<QSettingsProfile> m_profile;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<CRavlinApp> m_app;
};
