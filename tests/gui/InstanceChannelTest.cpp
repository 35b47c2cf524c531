#include "app/InstanceChannel.h"

#include "GuiTestApplication.h"
#include "TempFolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(InstanceChannelTest, FilesGivenToALaterInstanceReachTheRunningOne)
{
    GuiTestApplication();
    TempFolder folder;
    const QString name = QString::fromStdString((folder / "channel").string());
    InstanceChannel running(name);
    InstanceChannel later(name);
    EXPECT_FALSE(later.SendToRunning({"a.lhtm"})) << "nobody listens yet";

    ASSERT_TRUE(running.Listen());
    EXPECT_FALSE(later.Listen()) << "one instance listens";
    QSignalSpy received(&running, &InstanceChannel::FilesReceived);
    ASSERT_TRUE(later.SendToRunning({"a.lhtm", "/b/c d.html"}));

    ASSERT_TRUE(received.wait(10000));
    const QStringList paths = received.first().first().toStringList();
    EXPECT_EQ(paths, (QStringList{QDir::current().absoluteFilePath("a.lhtm"), "/b/c d.html"}));
}
