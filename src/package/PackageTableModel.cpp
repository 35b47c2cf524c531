/*
 * Shows the entries of a package review as a flat table. Refresh brings the review up to date and
 * announces the difference to the views; data and flags then read the entries by row number,
 * checked by HasEntry first. Thumbnails are made when a view asks for them and cached until a
 * refresh finds a change. An edited title is not stored here but passed on by a signal.
 */
#include "PackageTableModel.h"

#include "platform/QtCodePage.h"
#include "uisupport/LocalPath.h"

#include <QImageReader>

namespace {

// Counts pictures, not bytes: each one goes into the cache at the default cost of 1.
constexpr int ThumbnailsKept = 400;

const char* const Headers[PackageTableModel::ColumnCount] = {
    "图片", "宝贝名称", "价格", "类目", "所在地", "文件", "行", "描述图片", "问题"};

} // namespace

PackageTableModel::PackageTableModel(PackageLayout layout, QObject* parent)
    : QAbstractTableModel(parent), m_review(std::move(layout)), m_thumbnails(ThumbnailsKept)
{
}

// The table shows m_rows rows; the review may hold more or others by the time the views hear of
// the change, so rows are read only while they are within both.
bool PackageTableModel::Refresh(bool everything)
{
    if (!m_review.Refresh(everything))
        return false;
    // Thumbnails are kept by path alone, so a picture replaced under the same name would go on
    // showing the old one.
    m_thumbnails.clear();
    const int rows = static_cast<int>(m_review.Entries().size());
    // Rows already shown are updated in place only while all of them were kept. With 5 shown, 5
    // kept and 8 entries, rows 0 to 4 are reported changed and 5 to 7 inserted; with 3 kept, the
    // table is reset.
    if (m_review.KeptEntries() < m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return true;
    }
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, ColumnCount - 1));
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    return true;
}

const PackageEntry& PackageTableModel::Entry(int row) const
{
    // at() throws for a row outside the entries, so data and flags ask HasEntry first.
    return m_review.Entries().at(static_cast<std::size_t>(row));
}

bool PackageTableModel::HasEntry(const QModelIndex& index) const
{
    return index.isValid() && index.row() < rowCount() &&
           index.row() < static_cast<int>(m_review.Entries().size());
}

int PackageTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int PackageTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PackageTableModel::data(const QModelIndex& index, int role) const
{
    if (!HasEntry(index))
        return {};
    const PackageEntry& entry = Entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Text(entry, index.column());
    case Qt::DecorationRole:
        return index.column() == Picture ? Thumbnail(entry) : QVariant();
    case Qt::ToolTipRole:
        return ToolTip(entry, index.column());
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
        // A number, not text, so that sorting puts row 9 before row 10.
        return entry.Row;
    case DescriptionPictures:
        return static_cast<int>(entry.DescriptionPictures.size());
    case Problems:
        return QtCodePage::FromGbk(PackageProblem::Texts(entry.Problems));
    default:
        return {};
    }
}

// The whole title over the title, the problems over theirs; the banned word found is named on
// both, as a seller who sees "含有违禁词" wants to know which word to take out.
QVariant PackageTableModel::ToolTip(const PackageEntry& entry, int column) const
{
    QStringList lines;
    if (column == Title)
        lines.append(QtCodePage::FromGbk(entry.Title));
    else if (column == Problems && entry.Problems != 0)
        lines.append(QtCodePage::FromGbk(PackageProblem::Texts(entry.Problems)));
    else
        return {};
    if (!entry.BannedWord.empty())
        lines.append(BannedWordText().arg(QtCodePage::FromGbk(entry.BannedWord)));
    return lines.join(QLatin1Char('\n'));
}

QString PackageTableModel::BannedWordText()
{
    return QStringLiteral("违禁词:%1");
}

// The main picture made small; nothing when it is not there or is no picture.
QVariant PackageTableModel::Thumbnail(const PackageEntry& entry) const
{
    if (entry.MainPicture.empty() || (entry.Problems & PackageProblem::MainPictureMissing))
        return {};
    const QString path = LocalPath::FromBytes(entry.MainPicture);
    // The cache owns its pixmap and may drop it at a later insert, so a copy is handed out.
    if (const QPixmap* kept = m_thumbnails.object(path))
        return *kept;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // The scaled size has to be set before read, which then delivers the small picture directly:
    // 800x400 comes out ThumbnailSize wide and half as high.
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatio));
    const QPixmap thumbnail = QPixmap::fromImage(reader.read());
    // An unreadable picture is kept as a null pixmap too, so it is not read again at every
    // repaint.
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

Qt::ItemFlags PackageTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // PackageRowEdit refuses rows that are not whole, so their titles are not offered for editing.
    if (HasEntry(index) && index.column() == Title &&
        !(Entry(index.row()).Problems & PackageProblem::NotWhole))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool PackageTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The entry keeps its old title here; a new one shows once the package holds it and Refresh
    // has read it.
    emit TitleEdited(index.row(), value.toString());
    return true;
}
