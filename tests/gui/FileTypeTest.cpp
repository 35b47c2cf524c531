/*
 * Checks two helpers that need no window: one knows a list file by its last extension, the other
 * rewrites a pipe-separated filter string in Qt's form.
 */
#include "app/CRavlinDoc.h"
#include "uisupport/UserPrompts.h"

#include <gtest/gtest.h>

TEST(FileTypeTest, UrlListsAreKnownByTheirExtensionInAnyCase)
{
    EXPECT_TRUE(CRavlinDoc::IsUrlListPath("/a/list.lhtm"));
    EXPECT_TRUE(CRavlinDoc::IsUrlListPath("/a/LIST.LHTM"));
    EXPECT_FALSE(CRavlinDoc::IsUrlListPath("/a/list.html"));
    EXPECT_FALSE(CRavlinDoc::IsUrlListPath("/a/list.lhtm.txt"));
}

TEST(FileTypeTest, FileTypeListsBecomeTheDialogsFilters)
{
    // Closing pipes, one or two, add no empty filter, and *.* becomes *.
    EXPECT_EQ(
        UserPrompts::DialogFilter("HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*||"),
        "HTML Files (*.htm *.html);;All Files (*)");
    EXPECT_EQ(UserPrompts::DialogFilter("AVI File (*.avi)|*.avi|All files (*.*)|*.*|"),
              "AVI File (*.avi);;All files (*)");
}
