#pragma once

#include "PackageReview.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QPixmap>

// The rows of a data package as a table, one line per row in package order, with the main
// picture as a thumbnail. A thumbnail is read from its file only when its line is shown. The title
// of a whole row can be edited in place: the model only tells what the seller typed, as a change
// of the package is its window's to make.
class PackageTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Picture,
        Title,
        Price,
        Category,
        Location,
        File,
        Row,
        DescriptionPictures,
        Problems,
        ColumnCount
    };
    // Data roles beyond Qt's: the row's problem flags, and its title for finding.
    enum Role
    {
        ProblemsRole = Qt::UserRole,
        TitleRole,
    };
    static constexpr int ThumbnailSize = 48;

    explicit PackageTableModel(PackageLayout layout, QObject* parent = nullptr);

    // The line of a tool tip that names the banned word a title holds ("违禁词:%1").
    static QString BannedWordText();

    // Reads what changed in the package (everything when asked): rows a download added come as
    // new lines, anything else lays the table out afresh. True when the rows changed.
    bool Refresh(bool everything = false);
    const PackageReview& Review() const { return m_review; }
    const PackageEntry& Entry(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The seller typed a title for the row (a source row of the model) in its editor.
    void TitleEdited(int row, const QString& title);

private:
    bool HasEntry(const QModelIndex& index) const;
    QVariant Text(const PackageEntry& entry, int column) const;
    QVariant ToolTip(const PackageEntry& entry, int column) const;
    QVariant Thumbnail(const PackageEntry& entry) const;

    PackageReview m_review;
    int m_rows{0};
    mutable QCache<QString, QPixmap> m_thumbnails;
};
