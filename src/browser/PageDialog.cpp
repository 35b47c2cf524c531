/*
 * Shows a page's message, question or text question in one dialog, whose Kind decides whether it
 * has a text field and a cancel button. The static functions make the dialog with new and hand it
 * to Answer, which runs it, reads the text and deletes it. The optional that comes back carries
 * both results: Ask looks only at whether there is a value, AskText passes it on, and ShowMessage
 * drops it. ExecOverPage also serves HttpLoginDialog.
 */
#include "browser/PageDialog.h"

#include "uisupport/PlainLabel.h"

#include "uisupport/StringTable.h"
#include "uisupport/UserPrompts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A page chooses its words freely; a dialog taller than the screen would hide its buttons.
constexpr int MaxMessageCharacters = 2000;
constexpr int MaxTextCharacters = 2000;
constexpr int MinimumWidth = 400;

const QString LeaveQuestion = QStringLiteral("确定要离开此网页吗?您所做的更改可能不会保存。");

// With a limit of 2000, a text of 2000 characters stays as it is, and one of 2500 becomes its
// first 2000 and an ellipsis, 2001 in all.
QString Capped(const QString& text, int characters)
{
    return text.size() > characters ? text.left(characters) + QChar(0x2026) : text;
}

// Shows the dialog made with new; nothing when the seller cancelled it or its window went away.
std::optional<QString> Answer(PageDialog* dialog)
{
    // The dialog is a child of the page's widget and goes with it if that is destroyed meanwhile;
    // the pointer is then null and the dialog must not be read or deleted.
    const QPointer<PageDialog> shown(dialog);
    const int result = PageDialog::ExecOverPage(*dialog);
    if (!shown)
        return std::nullopt;
    const QString text = dialog->Text();
    delete dialog;
    // An accepted empty text is a value that holds an empty string, not nothing. Ask depends on
    // this, since a question has no text field and its Text() is empty.
    return result == QDialog::Accepted ? std::optional<QString>(text) : std::nullopt;
}

} // namespace

PageDialog::PageDialog(Kind kind, const QUrl& origin, const QString& message, const QString& text,
                       QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(StringTable::ApplicationTitle);
    setMinimumWidth(MinimumWidth);
    auto* layout = new QVBoxLayout(this);
    // The site is named in the dialog itself: a window manager may cut a caption short.
    auto* site = new QLabel(QStringLiteral("%1 上的网页显示:").arg(SiteOf(origin)), this);
    // A plain QLabel guesses whether its text is markup; this one holds a host name that comes
    // from the page's address.
    site->setTextFormat(Qt::PlainText);
    QFont bold = site->font();
    bold.setBold(true);
    site->setFont(bold);
    layout->addWidget(site);
    // The page's words are shown as they are, never as markup of the dialog.
    QLabel* label = PlainLabel(Capped(message, MaxMessageCharacters), this);
    label->setObjectName(QStringLiteral("message"));
    layout->addWidget(label);
    // Only a text question gets the field, so m_text stays null for the other kinds and Text() has
    // to check it. The starting text is capped too: a longer one accepted unedited comes back
    // shortened.
    if (kind == Kind::TextQuestion) {
        m_text = new QLineEdit(Capped(text, MaxTextCharacters), this);
        m_text->setObjectName(QStringLiteral("text"));
        layout->addWidget(m_text);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    if (kind != Kind::Message)
        buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString PageDialog::Text() const
{
    return m_text ? m_text->text() : QString();
}

void PageDialog::ShowMessage(QWidget* parent, const QUrl& origin, const QString& message)
{
    Answer(new PageDialog(Kind::Message, origin, message, QString(), parent));
}

bool PageDialog::Ask(QWidget* parent, const QUrl& origin, const QString& question)
{
    return Answer(new PageDialog(Kind::Question, origin, question, QString(), parent)).has_value();
}

std::optional<QString> PageDialog::AskText(QWidget* parent, const QUrl& origin,
                                           const QString& question, const QString& text)
{
    return Answer(new PageDialog(Kind::TextQuestion, origin, question, text, parent));
}

bool PageDialog::AskLeave(QWidget* parent, const QUrl& origin)
{
    return Ask(parent, origin, LeaveQuestion);
}

int PageDialog::ExecOverPage(QDialog& dialog)
{
    // The page's widget may be destroyed while the dialog is open, so it is held by a pointer that
    // turns null.
    const QPointer<QWidget> page(dialog.parentWidget());
    const int result = UserPrompts::Exec(dialog);
    if (page)
        page->setFocus(Qt::OtherFocusReason);
    return result;
}

QString PageDialog::SiteOf(const QUrl& origin)
{
    return origin.host().isEmpty() ? QStringLiteral("本地网页") : origin.host();
}
