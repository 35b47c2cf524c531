#pragma once

#include "batch/CListDlg.h"
#include "uisupport/TemplateDialog.h"
#include "uisupport/UserPrompts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// What the templates of the list dialogs share: buttons with their texts, the list view's two
// columns, and a hidden browser that never shows.
inline void ExpectListDialogControls(const TemplateDialog& dialog,
                                     const std::vector<std::pair<int, const char*>>& buttons,
                                     int listId, int hiddenBrowserId)
{
    for (const auto& [id, text] : buttons) {
        auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->text(), QString::fromUtf8(text));
    }
    auto* list = qobject_cast<QTableWidget*>(dialog.Control(listId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "宝贝名称");
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "状态");
    EXPECT_EQ(list->columnWidth(0), 500);
    EXPECT_EQ(list->columnWidth(1), 200);
    auto* hidden = qobject_cast<QWebEngineView*>(dialog.Control(hiddenBrowserId));
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
}

// A list filled with more rows than it shows: both columns show beside the vertical scroll bar,
// inside the window.
inline void ExpectBothColumnsShow(const QWidget& dialog, const QTableWidget& list, int wait)
{
    EXPECT_TRUE(QTest::qWaitFor([&list] { return list.verticalScrollBar()->maximum() > 0; }, wait));
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(dialog.rect().contains(list.geometry()));
}

// "下载当前宝贝" without a selected row asks for no download and tells the seller to select one.
inline void ExpectDownloadCurrentWantsARow(CListDlg& dialog, int downloadCurrentId)
{
    QSignalSpy requested(&dialog, &CListDlg::DownloadRequested);
    static_cast<QAbstractButton*>(dialog.Control(downloadCurrentId))->click();
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{QStringLiteral("请选中！")});
    EXPECT_EQ(requested.count(), 0);
}

// The line that counts the items listed ("已列出N个宝贝…"); empty when the dialog has none.
inline QString ListedCountLine(const QWidget& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("已列出")))
            return label->text();
    return {};
}
