#include "uisupport/GuardedApplication.h"
#include "uisupport/UserPrompts.h"

#include "GuiTestApplication.h"

#include <QTimer>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <new>

// A step that finds no memory (an oversized page, a huge combination table) is one timer or
// callback among many; the program must go on with the next one and say what happened.
TEST(GuardedApplicationTest, AStepOutOfMemoryEndsOnlyThatStep)
{
    GuiTestApplication();
    UserPrompts::SetTestMode(true);
    UserPrompts::TakeMessages();

    QTimer failingStep;
    failingStep.setSingleShot(true);
    QObject::connect(&failingStep, &QTimer::timeout, [] { throw std::bad_alloc(); });
    QTimer nextStep;
    nextStep.setSingleShot(true);
    QSignalSpy nextRan(&nextStep, &QTimer::timeout);

    failingStep.start(0);
    nextStep.start(20);
    ASSERT_TRUE(nextRan.wait(2000));

    EXPECT_EQ(UserPrompts::TakeMessages(),
              QStringList{QString::fromUtf8("内存不足,当前操作没有完成")});
}
