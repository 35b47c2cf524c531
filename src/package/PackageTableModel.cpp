#include "PackageTableModel.h"

#include "platform/QtCodePage.h"
#include "uisupport/LocalPath.h"

#include <QImageReader>

namespace {

constexpr int ThumbnailsKept = 400;

const char* const Headers[PackageTableModel::ColumnCount] = {
    "图片", "宝贝名称", "价格", "类目", "所在地", "文件", "行", "描述图片", "问题"};

bool SamePlace(const PackageEntry& a, const PackageEntry& b)
{
    return a.File == b.File && a.Row == b.Row && a.Begin == b.Begin && a.End == b.End;
}

} // namespace

PackageTableModel::PackageTableModel(PackageLayout layout, QObject* parent)
    : QAbstractTableModel(parent), m_review(std::move(layout)), m_thumbnails(ThumbnailsKept)
{
}

bool PackageTableModel::Refresh(bool everything)
{
    const std::vector<PackageEntry> before = m_review.Entries();
    if (!m_review.Refresh(everything))
        return false;
    m_thumbnails.clear();
    const int added = static_cast<int>(m_review.Entries().size() - before.size());
    if (!OnlyRowsWereAdded(before)) {
        beginResetModel();
        endResetModel();
        return true;
    }
    if (!before.empty())
        emit dataChanged(index(0, 0), index(static_cast<int>(before.size()) - 1, ColumnCount - 1));
    if (added > 0) {
        beginInsertRows(QModelIndex(), static_cast<int>(before.size()),
                        static_cast<int>(before.size()) + added - 1);
        endInsertRows();
    }
    return true;
}

// The rows before are all still there, where they were.
bool PackageTableModel::OnlyRowsWereAdded(const std::vector<PackageEntry>& before) const
{
    const std::vector<PackageEntry>& now = m_review.Entries();
    if (now.size() < before.size())
        return false;
    for (std::size_t row = 0; row < before.size(); ++row) {
        if (!SamePlace(before[row], now[row]))
            return false;
    }
    return true;
}

const PackageEntry& PackageTableModel::Entry(int row) const
{
    return m_review.Entries().at(static_cast<std::size_t>(row));
}

int PackageTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_review.Entries().size());
}

int PackageTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PackageTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PackageEntry& entry = Entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Text(entry, index.column());
    case Qt::DecorationRole:
        return index.column() == Picture ? Thumbnail(entry) : QVariant();
    case Qt::ToolTipRole:
        return index.column() == Title ? QtCodePage::FromGbk(entry.Title) : QVariant();
    case ProblemsRole:
        return entry.Problems;
    case TitleRole:
        return QtCodePage::FromGbk(entry.Title);
    default:
        return {};
    }
}

QVariant PackageTableModel::Text(const PackageEntry& entry, int column) const
{
    switch (column) {
    case Title:
        return QtCodePage::FromGbk(entry.Title);
    case Price:
        return QtCodePage::FromGbk(entry.Price);
    case Category:
        return QtCodePage::FromGbk(entry.Category);
    case Location:
        return QtCodePage::FromGbk(entry.Location);
    case File:
        return QString::fromStdString(entry.File);
    case Row:
        return entry.Row;
    case DescriptionPictures:
        return static_cast<int>(entry.DescriptionPictures.size());
    case Problems:
        return QtCodePage::FromGbk(PackageProblem::Texts(entry.Problems));
    default:
        return {};
    }
}

// The main picture made small; nothing when it is not there or is no picture.
QVariant PackageTableModel::Thumbnail(const PackageEntry& entry) const
{
    if (entry.MainPicture.empty() || (entry.Problems & PackageProblem::MainPictureMissing))
        return {};
    const QString path = LocalPath::FromBytes(entry.MainPicture);
    if (const QPixmap* kept = m_thumbnails.object(path))
        return *kept;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatio));
    const QPixmap thumbnail = QPixmap::fromImage(reader.read());
    m_thumbnails.insert(path, new QPixmap(thumbnail));
    return thumbnail.isNull() ? QVariant() : QVariant(thumbnail);
}

QVariant PackageTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(Headers[section]);
}
