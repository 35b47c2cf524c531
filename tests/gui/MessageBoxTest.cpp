/*
 * Shows the message box from UserPrompts as a warning and as information, and checks its icon,
 * caption, text and width. One test body serves both: the flag in BoxCase picks the kind of box,
 * and Icon is what it must then show.
 */
#include "GuiTestApplication.h"
#include "uisupport/StringTable.h"
#include "uisupport/UserPrompts.h"

#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

struct BoxCase
{
    bool Information;
    QMessageBox::Icon Icon;
};

class MessageBoxTest : public ::testing::TestWithParam<BoxCase>
{
protected:
    static void SetUpTestSuite() { GuiTestApplication(); }
};

// However short the text, the whole caption fits above it.
TEST_P(MessageBoxTest, ShowsItsSignAndRoomForTheWholeCaption)
{
    const std::unique_ptr<QMessageBox> box =
        UserPrompts::MessageBox(nullptr, QStringLiteral("下载完成!"), GetParam().Information);
    box->show();

    EXPECT_EQ(box->icon(), GetParam().Icon);
    EXPECT_EQ(box->windowTitle(), StringTable::ApplicationTitle);
    EXPECT_EQ(box->text(), QStringLiteral("下载完成!"));
    // The caption is measured in the box's own font, and 100 pixels are asked for beyond it.
    EXPECT_GT(box->width(),
              box->fontMetrics().horizontalAdvance(StringTable::ApplicationTitle) + 100);
}

INSTANTIATE_TEST_SUITE_P(WarningAndInformation, MessageBoxTest,
                         ::testing::Values(BoxCase{false, QMessageBox::Warning},
                                           BoxCase{true, QMessageBox::Information}));

} // namespace
