#pragma once

#include <QSortFilterProxyModel>

// Which rows of the package table show: all, or those with a problem, and of them those whose
// title holds the text looked for.
class PackageRowFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void ShowOnlyProblems(bool only);
    void FindTitle(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_onlyProblems{false};
    QString m_title;
};
