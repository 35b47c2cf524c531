#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// "添加到收藏夹": the name and the address of the new favorite, both editable. The name becomes
// the name of the shortcut file, so "&添加" takes only a name that is one plain file name; for
// any other the dialog says why and stays open.
class CAddFavoriteDlg : public QDialog
{
    Q_OBJECT

public:
    CAddFavoriteDlg(const QString& name, const QString& address, QWidget* parent = nullptr);

    QString Name() const;
    QString Address() const;

    QLineEdit* NameField() const { return m_name; }
    QLabel* NameNote() const { return m_nameNote; }

    // "&添加": accepts when the name can be used.
    void OnAdd();

private:
    QLineEdit* m_name;
    QLineEdit* m_address;
    QLabel* m_nameNote;
};
