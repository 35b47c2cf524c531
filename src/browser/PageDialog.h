#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QUrl;

// The modal dialog a page's script asks for (alert, confirm, prompt) or that the page's leave
// question brings up in a seller's window: the page's own words under a line that names the site
// ("… 上的网页显示:"), so that a page cannot pass its question off as one of the browser's, with
// 确定 (the default button, taken by Enter) and, for a question, 取消.
class PageDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Kind
    {
        Message,
        Question,
        TextQuestion,
    };

    // The dialog over parent for a page at origin; text is what a text question starts with.
    PageDialog(Kind kind, const QUrl& origin, const QString& message, const QString& text,
               QWidget* parent);

    QString Text() const;

    // Each shows the dialog through the prompts seam and returns the seller's answer.
    static void ShowMessage(QWidget* parent, const QUrl& origin, const QString& message);
    static bool Ask(QWidget* parent, const QUrl& origin, const QString& question);
    static std::optional<QString> AskText(QWidget* parent, const QUrl& origin,
                                          const QString& question, const QString& text);
    // The page asks before the seller leaves it for another address or loads it anew.
    static bool AskLeave(QWidget* parent, const QUrl& origin);

    // Shows dialog over a page's view through the prompts seam. When it closes, the seller's keys
    // go to the page that asked, where the answer takes the seller, not back to the widget that
    // had them before (the address bar, after an address was typed there).
    static int ExecOverPage(QDialog& dialog);

    // The site a caption names: the page's host, or "本地网页" for a page on this machine.
    static QString SiteOf(const QUrl& origin);

private:
    QLineEdit* m_text{nullptr};
};
