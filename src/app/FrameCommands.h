#pragma once

#include <map>

class QAction;
class QWidget;

// The main frame's commands: one action per command number, made from the command table with
// its menu text, toolbar text, icon, fly-by text and keys. The commands that act on a browser
// window are available only while one is active.
class FrameCommands
{
public:
    // The actions belong to window and are added to it, so that their keys work whether or not a
    // menu shows them.
    explicit FrameCommands(QWidget& window);

    // The action of a command number; null for a number without a command.
    QAction* Command(int id) const;

    // Enables the browser-window commands when haveView, and names "新建浏览" after what it does
    // then: without a browser window it is the empty frame's "&创建文件".
    void FollowActiveView(bool haveView);

private:
    std::map<int, QAction*> m_commands;
};
