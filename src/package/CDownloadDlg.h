#pragma once

#include "package/DownloadRun.h"
#include "platform/QtCodePage.h"
#include "uisupport/ElidedLine.h"
#include "uisupport/LocalPath.h"
#include "uisupport/TemplateDialog.h"
#include "uisupport/UserPrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// What the download dialogs share, for the view of their run (View, a DownloadRunView): the
// keyword edit, the check box of the items not downloaded yet, the four buttons of a run, the two
// status lines, message boxes and the output folder, laid out in dialog units. Modeless; closing
// the dialog destroys it. It may grow from its template's size (its maximise box works): the lines
// of text take the width it gains.
template <class View> class CDownloadDlg : public TemplateDialog, public View
{
public:
    // The template ids both downloads have.
    enum SharedControlId
    {
        KeywordEdit = 1017,
        DownloadButton = 1022,
        OpenFolderButton = 1032,
        RedoButton = 1033,
        SkipButton = 1035,
        OnlyNewCheck = 1052,
        SecondStatus = 1074,
        FirstStatus = 1078,
    };

    // DownloadRunView
    void ShowFirstStatus(const std::string& text) override { SetLine(FirstStatus, text); }
    void ShowSecondStatus(const std::string& text) override { SetLine(SecondStatus, text); }
    void EnableSkip(bool enabled) override { Control(SkipButton)->setEnabled(enabled); }
    void EnableDownload(bool enabled) override { Control(DownloadButton)->setEnabled(enabled); }
    void ShowMessage(const std::string& text) override
    {
        UserPrompts::Message(this, QtCodePage::FromGbk(text));
    }
    void ShowReport(const std::string& text) override
    {
        UserPrompts::Inform(this, QtCodePage::FromGbk(text));
    }
    void OpenFolder(const std::string& path) override { LocalPath::OpenFolder(path); }
    std::string Keyword() const override
    {
        return QtCodePage::ToGbk(static_cast<QLineEdit*>(Control(KeywordEdit))->text());
    }

protected:
    // The template's size in dialog units.
    CDownloadDlg(const QString& title, int templateWidth, int templateHeight, QWidget* parent)
        : TemplateDialog(parent)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setModal(false);
        setWindowTitle(title);
        setMinimumSize(Units(0, 0, templateWidth, templateHeight).size());
        resize(minimumSize());
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowCloseButtonHint);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        TemplateDialog::resizeEvent(event);
        for (const auto& [widget, rightMargin] : m_stretching)
            widget->resize(std::max(0, width() - widget->x() - rightMargin), widget->height());
    }

    // The widget keeps its distance to the dialog's right edge as the dialog grows.
    void StretchWithDialog(QWidget* widget)
    {
        m_stretching.emplace_back(widget, minimumWidth() - widget->geometry().right() - 1);
    }

    void AddKeyword()
    {
        (new QLabel(QStringLiteral("关键字"), this))->setGeometry(Units(7, 9, 28, 10));
        Add(KeywordEdit, new QLineEdit(this), Units(38, 7, 150, 13));
    }

    // Checked when the dialog opens.
    QCheckBox* AddOnlyNewCheck(const QString& text)
    {
        auto* check = Add(OnlyNewCheck, new QCheckBox(text, this), Units(7, 25, 200, 11));
        check->setChecked(true);
        return check;
    }

    // "下载", "重新下载此宝贝", "跳过此宝贝" and "打开数据包所在文件夹" in a row at y, for the run.
    void AddRunButtons(DownloadRun& run, int y)
    {
        AddRunButton(run, DownloadButton, QStringLiteral("下载"), Units(7, y, 50, 15),
                     &DownloadRun::OnDownload);
        AddRunButton(run, RedoButton, QStringLiteral("重新下载此宝贝"), Units(62, y, 70, 15),
                     &DownloadRun::OnRedoItem);
        AddRunButton(run, SkipButton, QStringLiteral("跳过此宝贝"), Units(137, y, 60, 15),
                     &DownloadRun::OnSkipItem);
        AddRunButton(run, OpenFolderButton, QStringLiteral("打开数据包所在文件夹"),
                     Units(202, y, 105, 15), &DownloadRun::OnOpenFolder);
    }

    void AddStatusLines(int firstY, int secondY, int width)
    {
        AddStatusLine(FirstStatus, Units(7, firstY, width, 12));
        AddStatusLine(SecondStatus, Units(7, secondY, width, 12));
    }

    void AddStatusLine(int id, const QRect& place)
    {
        StretchWithDialog(Add(id, new ElidedLine(this), place));
    }

    void SetLine(int id, const std::string& text)
    {
        static_cast<ElidedLine*>(Control(id))->SetFullText(QtCodePage::FromGbk(text));
    }

private:
    void AddRunButton(DownloadRun& run, int id, const QString& text, const QRect& place,
                      void (DownloadRun::*handler)())
    {
        auto* button = Add(id, new QPushButton(text, this), place);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, &run, handler);
    }

    std::vector<std::pair<QWidget*, int>> m_stretching; // with its right margin in pixels
};
