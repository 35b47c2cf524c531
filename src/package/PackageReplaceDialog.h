#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

// "替换标题中的文字": the text to find in the titles and what takes its place. OK is offered only
// when there is something to find.
class PackageReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    // rows: how many rows were chosen; 0 for every row of the package.
    explicit PackageReplaceDialog(int rows, QWidget* parent = nullptr);

    QString FindText() const;
    QString Replacement() const;

private:
    QLineEdit* m_find{nullptr};
    QLineEdit* m_replacement{nullptr};
};
