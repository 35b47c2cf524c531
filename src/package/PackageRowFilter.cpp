/*
 * Narrows the rows a view shows: both setters store their condition and invalidate the filter, so
 * the source rows are tested again.
 */
#include "PackageRowFilter.h"

#include "PackageTableModel.h"

void PackageRowFilter::ShowOnlyProblems(bool only)
{
    m_onlyProblems = only;
    invalidateRowsFilter();
}

void PackageRowFilter::FindTitle(const QString& text)
{
    m_title = text.trimmed();
    invalidateRowsFilter();
}

bool PackageRowFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    if (m_onlyProblems && row.data(PackageTableModel::ProblemsRole).toUInt() == 0)
        return false;
    // An empty search text lets the row through; otherwise upper and lower case match.
    return m_title.isEmpty() ||
           row.data(PackageTableModel::TitleRole).toString().contains(m_title, Qt::CaseInsensitive);
}
