#include "uisupport/GuardedApplication.h"
#include "uisupport/ChineseQtTexts.h"
#include "uisupport/UserPrompts.h"

#include "GuiTestApplication.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <new>
#include <utility>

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

// Message boxes answer in Chinese with the rest of the system, whatever the desktop's language.
TEST(ChineseQtTextsTest, StandardButtonsReadInChinese)
{
    QApplication& application = GuiTestApplication();
    const ChineseQtTexts texts(application);
    ASSERT_TRUE(texts.Installed()) << "Qt's Chinese translations are missing";

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No);
    for (const auto& [button, text] :
         {std::pair{QMessageBox::Ok, "确定"}, std::pair{QMessageBox::Yes, "是"},
          std::pair{QMessageBox::No, "否"}})
        EXPECT_EQ(box.button(button)->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)"))),
                  QString::fromUtf8(text));
}
