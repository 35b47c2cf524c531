/*
 * Checks how file paths given to a second start are handed to the instance already running, and
 * where the channel between them lives. Both ends are InstanceChannel objects in the test's own
 * process, joined only by the name they share. One end has to listen before the other can send,
 * and the paths come out as a FilesReceived signal while the spy's wait runs the event loop.
 */
#include "app/InstanceChannel.h"

#include "GuiTestApplication.h"
#include "ScopedVariable.h"
#include "TempFolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <unistd.h>

namespace {

// The name is a path inside the test's own folder, so tests cannot meet each other's channels.
QString ChannelIn(const TempFolder& folder)
{
    return QString::fromStdString((folder / "channel").string());
}

} // namespace

TEST(InstanceChannelTest, FilesGivenToALaterInstanceReachTheRunningOne)
{
    GuiTestApplication();
    TempFolder folder;
    InstanceChannel running(ChannelIn(folder));
    InstanceChannel later(ChannelIn(folder));
    EXPECT_FALSE(later.SendToRunning({"a.lhtm"})) << "nobody listens yet";

    ASSERT_TRUE(running.Listen());
    EXPECT_FALSE(later.Listen()) << "one instance listens";
    // A spy records only what is emitted after it is made, so it has to exist before the send.
    QSignalSpy received(&running, &InstanceChannel::FilesReceived);
    ASSERT_TRUE(later.SendToRunning({"a.lhtm", "/b/c d.html"}));

    ASSERT_TRUE(received.wait(10000));
    const QStringList paths = received.first().first().toStringList();
    // A relative name comes out absolute, resolved against the current folder, while a path
    // already absolute keeps its form, space included.
    EXPECT_EQ(paths, (QStringList{QDir::current().absoluteFilePath("a.lhtm"), "/b/c d.html"}));
}

// Each end takes the other for someone else's process by expecting a user id that is not ours:
// the later start keeps its files, and the running instance takes nothing from a stranger.
TEST(InstanceChannelTest, PeerOfAnotherUserIsNeitherSentToNorHeard)
{
    GuiTestApplication();
    const long stranger = SocketPeer::CurrentUser() + 1;
    for (const bool runningIsStranger : {true, false}) {
        SCOPED_TRACE(runningIsStranger ? "the listener belongs to another user"
                                       : "the sender belongs to another user");
        TempFolder folder;
        // With user id 1000, the first pass has the running end expect 1000 and the later one
        // 1001; the second pass swaps them, so just one end objects each time.
        InstanceChannel running(ChannelIn(folder),
                                runningIsStranger ? SocketPeer::CurrentUser() : stranger);
        InstanceChannel later(ChannelIn(folder),
                              runningIsStranger ? stranger : SocketPeer::CurrentUser());
        ASSERT_TRUE(running.Listen());
        QSignalSpy received(&running, &InstanceChannel::FilesReceived);

        const bool sent = later.SendToRunning({"a.lhtm"});

        if (runningIsStranger) {
            EXPECT_FALSE(sent) << "the files stay with the later start, which opens them itself";
        }
        // A signal that must not come can only be waited for, so each pass spends the full 300 ms
        // when it succeeds.
        EXPECT_FALSE(received.wait(300)) << "nothing is taken from another user";
    }
}

// The channel lives in the session's runtime folder, or without one in a folder of the user's own
// under the temporary folder; both are given here by the test, never the machine's.
TEST(InstanceChannelTest, ChannelLivesInAFolderOnlyTheUserCanEnter)
{
    TempFolder runtime;
    TempFolder temp;
    for (const bool withRuntimeFolder : {true, false}) {
        SCOPED_TRACE(withRuntimeFolder ? "a runtime folder" : "no runtime folder");
        const ScopedVariable runtimeVariable(
            "XDG_RUNTIME_DIR",
            withRuntimeFolder ? std::optional<std::string>(runtime.Path().string()) : std::nullopt);
        const ScopedVariable tempVariable("TMPDIR", temp.Path().string());

        // Both variables must be set before this call, and the second pass needs a name worked out
        // afresh.
        const QString name = InstanceChannel::DefaultName();

        ASSERT_FALSE(name.isEmpty());
        const QFileInfo folder(QFileInfo(name).absolutePath());
        EXPECT_EQ(folder.absoluteFilePath().toStdString(),
                  withRuntimeFolder ? runtime.Path().string()
                                    : (temp / ("kelvo-" + std::to_string(::getuid()))).string());
        // Qt gives no real owner id for a missing file, so this also requires the folder to exist
        // by now.
        EXPECT_EQ(folder.ownerId(), static_cast<uint>(SocketPeer::CurrentUser()));
        // Mode 0700 leaves nothing under this mask; 0750 would leave group bits and fail.
        EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
    }
}
