/*
 * Lets the user edit a suggested name and address, and closes as accepted only with a usable name.
 * The add button goes through OnAdd for that check, while cancel rejects directly. The dialog
 * stores nothing itself: Name and Address read the edit fields as they stand.
 */
#include "shell/CAddFavoriteDlg.h"

#include "shell/FavoriteName.h"
#include "uisupport/StringTable.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CAddFavoriteDlg::CAddFavoriteDlg(const QString& name, const QString& address, QWidget* parent)
    : QDialog(parent), m_name(new QLineEdit(name, this)), m_address(new QLineEdit(address, this)),
      m_nameNote(new QLabel(this))
{
    setObjectName(QStringLiteral("143"));
    setWindowTitle(QStringLiteral("添加到收藏夹"));
    m_name->setObjectName(QStringLiteral("1008"));
    m_address->setObjectName(QStringLiteral("1007"));
    auto* addressLabel = new QLabel(StringTable::FavoriteAddressLabel, this);
    addressLabel->setObjectName(QStringLiteral("1009"));
    auto* nameLabel = new QLabel(StringTable::FavoriteNameLabel, this);
    nameLabel->setObjectName(QStringLiteral("1010"));
    m_nameNote->setWordWrap(true);
    auto* add = new QPushButton(QStringLiteral("&添加"), this);
    // Enter presses this button, so it passes the same check as a click.
    add->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&取消"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(add, 0, 2);
    layout->addWidget(addressLabel, 1, 0);
    layout->addWidget(m_address, 1, 1);
    layout->addWidget(cancel, 1, 2);
    // The note spans all three columns and stays blank until a name is refused.
    layout->addWidget(m_nameNote, 2, 0, 1, 3);
    layout->setColumnMinimumWidth(1, 320);

    connect(add, &QPushButton::clicked, this, &CAddFavoriteDlg::OnAdd);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString CAddFavoriteDlg::Name() const
{
    return m_name->text();
}

QString CAddFavoriteDlg::Address() const
{
    return m_address->text();
}

void CAddFavoriteDlg::OnAdd()
{
    // The name is checked as UTF-8; the address is not checked here.
    if (FavoriteName::IsUsable(Name().toStdString())) {
        accept();
        return;
    }
    // The dialog stays open with both texts intact, and the focus returns to the name.
    m_nameNote->setText(QStringLiteral("收藏名称不能为空，也不能含有 \\ / : * ? \" < > | "
                                       "、“..”或控制字符，请修改名称。"));
    m_name->setFocus();
}
