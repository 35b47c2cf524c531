/*
 * Shows the session's downloads in a table that reads straight from the list model, with buttons
 * that act on the selected row. The selection is not stored: each action asks Chosen() again and
 * so works on the row selected at that moment. The cancel button follows both the selection and
 * the model's data changes. List and place are held by reference and have to outlive the dialog.
 */
#include "browser/CDownloadsDlg.h"

#include "browser/DownloadPlace.h"
#include "browser/SessionDownload.h"
#include "browser/SessionDownloadList.h"
#include "uisupport/LocalPath.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

CDownloadsDlg::CDownloadsDlg(SessionDownloadList& list, DownloadPlace& place, QWidget* parent)
    : QDialog(parent), m_list(list), m_place(place), m_table(new QTableView(this)),
      m_openFolder(new QPushButton(QStringLiteral("打开文件夹"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this)),
      m_askEachTime(new QCheckBox(QStringLiteral("每次询问保存位置"), this))
{
    setWindowTitle(QStringLiteral("下载"));
    resize(640, 300);

    m_table->setModel(&m_list);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to come after the call for all columns, which would overwrite the mode of this one.
    m_table->horizontalHeader()->setSectionResizeMode(SessionDownloadList::Name,
                                                      QHeaderView::Stretch);

    // Set before toggled is connected below, so that showing the stored setting does not write it
    // back to the place.
    m_askEachTime->setChecked(m_place.AsksEachTime());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_askEachTime);
    buttons->addStretch();
    buttons->addWidget(m_openFolder);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(buttons);

    // The table has this selection model only since setModel; another setModel call would bring a
    // new one and leave this connection on the old.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CDownloadsDlg::EnableCancel);
    // A download that ends while chosen can no longer be cancelled.
    connect(&m_list, &SessionDownloadList::dataChanged, this, &CDownloadsDlg::EnableCancel);
    connect(m_openFolder, &QPushButton::clicked, this, &CDownloadsDlg::OpenFolder);
    connect(m_cancel, &QPushButton::clicked, this, &CDownloadsDlg::CancelChosen);
    connect(m_askEachTime, &QCheckBox::toggled, this,
            [this](bool ask) { m_place.SetAsksEachTime(ask); });
    // No signal has fired yet, so without this call the button would start enabled with nothing
    // chosen.
    EnableCancel();
}

void CDownloadsDlg::ShowDownload(int row)
{
    m_table->selectRow(row);
    m_table->scrollTo(m_list.index(row, 0));
}

SessionDownload* CDownloadsDlg::Chosen() const
{
    // Single selection of whole rows gives at most one entry. Its row number is the index into the
    // list, so a sorting or filtering model in between would pick the wrong download.
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : &m_list.At(rows.first().row());
}

void CDownloadsDlg::EnableCancel()
{
    const SessionDownload* chosen = Chosen();
    m_cancel->setEnabled(chosen && chosen->State() == DownloadState::Running);
}

// The download folder is made when nothing has been downloaded into it yet, so that the file
// manager shows it rather than nothing at all.
void CDownloadsDlg::OpenFolder()
{
    const SessionDownload* chosen = Chosen();
    const QString folder = chosen ? chosen->Folder() : m_place.Folder();
    QDir().mkpath(folder);
    LocalPath::OpenFolder(LocalPath::ToBytes(folder));
}

void CDownloadsDlg::CancelChosen()
{
    if (SessionDownload* chosen = Chosen())
        chosen->Cancel();
}
