/*
 * Asks for a user name and password and writes them into the authenticator the caller passed.
 * Answer makes the dialog, runs it through PageDialog::ExecOverPage and copies the fields out
 * before deleting it. Unless the dialog is accepted and still there, the authenticator ends up
 * empty.
 */
#include "browser/HttpLoginDialog.h"

#include "uisupport/PlainLabel.h"

#include "browser/PageDialog.h"

#include <QAuthenticator>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// The realm is the server's to choose; a long one would push the fields off the screen.
constexpr int MaxRealmCharacters = 200;
constexpr int MinimumWidth = 400;

QString Request(HttpLoginDialog::Asker asker, const QString& host)
{
    return asker == HttpLoginDialog::Asker::Proxy
               ? QStringLiteral("代理服务器 %1 要求输入用户名和密码。").arg(host)
               : QStringLiteral("%1 要求输入用户名和密码。").arg(host);
}

} // namespace

HttpLoginDialog::HttpLoginDialog(Asker asker, const QString& host, const QString& realm,
                                 QWidget* parent)
    : QDialog(parent), m_user(new QLineEdit(this)), m_password(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("需要登录"));
    setMinimumWidth(MinimumWidth);
    auto* layout = new QFormLayout(this);
    layout->addRow(PlainLabel(Request(asker, host), this));
    // A server may send an empty realm, which gets no row. A realm of 500 characters is cut to its
    // first 200, with no mark of the cut.
    if (!realm.isEmpty())
        layout->addRow(
            PlainLabel(QStringLiteral("服务器说明:%1").arg(realm.left(MaxRealmCharacters)), this));
    m_user->setObjectName(QStringLiteral("user"));
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    layout->addRow(QStringLiteral("用户名:"), m_user);
    layout->addRow(QStringLiteral("密码:"), m_password);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

void HttpLoginDialog::Answer(Asker asker, const QString& host, QAuthenticator& authenticator,
                             QWidget* parent)
{
    auto* dialog = new HttpLoginDialog(asker, host, authenticator.realm(), parent);
    // The dialog is a child of parent, so it is destroyed if parent goes while it is open. The
    // pointer is then null, and neither the fields nor the dialog may be touched; this is also why
    // the dialog is made with new and not on the stack.
    const QPointer<HttpLoginDialog> shown(dialog);
    const int result = PageDialog::ExecOverPage(*dialog);
    if (!shown || result != QDialog::Accepted) {
        // Deleting null does nothing, so this line serves both the cancelled dialog and the one
        // already gone.
        delete shown.data();
        authenticator = QAuthenticator();
        return;
    }
    authenticator.setUser(dialog->m_user->text());
    authenticator.setPassword(dialog->m_password->text());
    delete dialog;
}
