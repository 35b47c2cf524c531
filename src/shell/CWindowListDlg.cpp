/*
 * Lists the registry's titles and turns the chosen rows back into windows for the buttons to act
 * on. FillList stores each view's registry index in its item, since sorting parts the rows from
 * registry order, and WindowOfItem follows that index through the registry and the MDI area. The
 * indexes hold only until a view is removed, so the list must be filled again after windows go.
 * Every change of selection ends in UpdateButtons, which enables the buttons that fit it.
 */
#include "shell/CWindowListDlg.h"

#include "shell/CWindowRegistry.h"
#include "shell/MdiWindows.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

const int RegistryIndexRole = Qt::UserRole;

// Titles sorted as the platform's sorted list sorts them: by the user's language, not by code.
class TitleItem : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;
    // The sorted QListWidget compares its items through this operator, so each added title lands
    // in its place without a separate sort.
    bool operator<(const QListWidgetItem& other) const override
    {
        return QString::localeAwareCompare(text(), other.text()) < 0;
    }
};

// Buttons that need a chosen window; "&激活" needs exactly one.
const int ChoiceButtons[] = {CWindowListDlg::ClosePages,
                             CWindowListDlg::Minimise,
                             CWindowListDlg::Restore,
                             CWindowListDlg::Cascade,
                             CWindowListDlg::TileOneAboveAnother,
                             CWindowListDlg::TileSideBySide,
                             CWindowListDlg::InvertSelection};

} // namespace

CWindowListDlg::CWindowListDlg(CWindowRegistry& registry, QMdiArea& area,
                               MdiWindows::Activator activate, QWidget* parent)
    : QDialog(parent), m_registry(registry), m_area(area), m_activate(std::move(activate)),
      m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("130"));
    setWindowTitle(QStringLiteral("窗口列表"));
    m_list->setObjectName(QStringLiteral("1000"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSortingEnabled(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0, 11, 1);

    AddButton(Activate, QStringLiteral("&激活"));
    AddButton(SelectAll, QStringLiteral("&选择全部"));
    AddButton(InvertSelection, QStringLiteral("&反选"));
    AddButton(Minimise, QStringLiteral("&最小化"));
    AddButton(Restore, QStringLiteral("&恢复"));
    AddButton(Cascade, QStringLiteral("&倾斜排列"));
    AddButton(TileOneAboveAnother, QStringLiteral("&纵向排列"));
    AddButton(TileSideBySide, QStringLiteral("&横向排列"));
    AddButton(ClosePages, QStringLiteral("&关闭页面"));
    AddButton(Cancel, QStringLiteral("&取消"));
    int row = 0;
    for (int id : {Activate, SelectAll, InvertSelection, Minimise, Restore, Cascade,
                   TileOneAboveAnother, TileSideBySide, ClosePages, Cancel})
        layout->addWidget(m_buttons.at(id), row++, 1);

    connect(m_buttons.at(Activate), &QPushButton::clicked, this, &CWindowListDlg::OnActivate);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CWindowListDlg::OnActivate);
    connect(m_buttons.at(SelectAll), &QPushButton::clicked, this, &CWindowListDlg::OnSelectAll);
    connect(m_buttons.at(InvertSelection), &QPushButton::clicked, this,
            &CWindowListDlg::OnInvertSelection);
    connect(m_buttons.at(Minimise), &QPushButton::clicked, this, &CWindowListDlg::OnMinimise);
    connect(m_buttons.at(Restore), &QPushButton::clicked, this, &CWindowListDlg::OnRestore);
    for (int id : {Cascade, TileOneAboveAnother, TileSideBySide})
        connect(m_buttons.at(id), &QPushButton::clicked, this, [this, id] { Arrange(id); });
    connect(m_buttons.at(ClosePages), &QPushButton::clicked, this, &CWindowListDlg::OnClosePages);
    connect(m_buttons.at(Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CWindowListDlg::UpdateButtons);
}

void CWindowListDlg::AddButton(int id, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::number(id));
    // Push buttons in a dialog are auto-default otherwise, and Enter pressed in the list would
    // click one of them.
    button->setAutoDefault(false);
    m_buttons[id] = button;
}

void CWindowListDlg::FillList()
{
    m_list->clear();
    for (int index = 0; index < m_registry.Count(); ++index) {
        auto* item = new TitleItem(QString::fromStdString(m_registry.TitleAt(index)));
        // With titles "b" and "a" at registry indexes 0 and 1, the rows show "a" then "b", but the
        // items still carry 1 and 0.
        item->setData(RegistryIndexRole, index);
        m_list->addItem(item);
    }
    m_list->clearSelection();
    // OnActivate goes by the current item, so a fresh list must have none, or it could act on a
    // row nobody picked.
    m_list->setCurrentItem(nullptr);
    UpdateButtons();
}

void CWindowListDlg::UpdateButtons()
{
    const int chosen = static_cast<int>(m_list->selectedItems().size());
    for (int id : ChoiceButtons)
        m_buttons.at(id)->setEnabled(chosen > 0);
    m_buttons.at(Activate)->setEnabled(chosen == 1);
}

QMdiSubWindow* CWindowListDlg::WindowOfItem(const QListWidgetItem* item) const
{
    const int index = item->data(RegistryIndexRole).toInt();
    // ViewAt checks no range, so an index past the end of a registry that has shrunk since the
    // fill is stopped here.
    if (index < 0 || index >= m_registry.Count())
        return nullptr;
    return MdiWindows::WindowOf(m_area, m_registry.ViewAt(index));
}

// Walks the rows instead of asking for the selected items, whose order Qt does not promise. The
// result is a copy, unaffected by later changes to the selection.
std::vector<QMdiSubWindow*> CWindowListDlg::ChosenWindows() const
{
    std::vector<QMdiSubWindow*> windows;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        if (!item->isSelected())
            continue;
        if (QMdiSubWindow* window = WindowOfItem(item))
            windows.push_back(window);
    }
    return windows;
}

// The item with the focus counts, however many are chosen.
void CWindowListDlg::OnActivate()
{
    const QListWidgetItem* focus = m_list->currentItem();
    if (!focus)
        return;
    QMdiSubWindow* window = WindowOfItem(focus);
    // The window is looked up first and the modal dialog closed before the activation, so the
    // dialog no longer holds the input when the window comes forward. The dialog closes even when
    // no window was found.
    accept();
    if (window)
        m_activate(window);
}

void CWindowListDlg::OnSelectAll()
{
    m_list->selectAll();
    UpdateButtons();
}

void CWindowListDlg::OnInvertSelection()
{
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        // Each item is flipped on its own, which works because extended selection lets several
        // stay chosen: of A, B and C with A chosen, B and C end up chosen.
        item->setSelected(!item->isSelected());
    }
    UpdateButtons();
}

void CWindowListDlg::OnMinimise()
{
    for (QMdiSubWindow* window : ChosenWindows())
        window->showMinimized();
}

void CWindowListDlg::OnRestore()
{
    for (QMdiSubWindow* window : ChosenWindows())
        window->showNormal();
}

// The chosen windows are arranged; every other window is minimised out of their way.
void CWindowListDlg::Arrange(int id)
{
    std::vector<QListWidgetItem*> chosen;
    for (QListWidgetItem* item : m_list->selectedItems())
        chosen.push_back(item);
    // Must be read before the inversion, as ChosenWindows looks at the live selection. With A and
    // B chosen out of A, B and C, kept holds A and B, the inversion leaves only C chosen, and
    // OnMinimise then minimises C alone.
    const std::vector<QMdiSubWindow*> kept = ChosenWindows();
    OnInvertSelection();
    OnMinimise();
    for (QMdiSubWindow* window : kept)
        window->showNormal();
    // The inversion left the other items chosen; they are cleared before the user's own choice is
    // put back.
    m_list->clearSelection();
    for (QListWidgetItem* item : chosen)
        item->setSelected(true);
    UpdateButtons();
    // These calls take the whole area and no list of windows, so the minimising and restoring
    // above is what limits them to the chosen ones.
    if (id == Cascade)
        m_area.cascadeSubWindows();
    else if (id == TileOneAboveAnother)
        MdiWindows::TileOneAboveAnother(m_area);
    else
        MdiWindows::TileSideBySide(m_area);
}

// A window is closed at once, so the list filled afterwards no longer holds it.
void CWindowListDlg::OnClosePages()
{
    // The chosen windows are collected once, before the first close, so indexes that shift as
    // views go cannot lead to the wrong window. One that refuses to close is kept and is listed
    // again.
    for (QMdiSubWindow* window : ChosenWindows()) {
        if (window->close())
            delete window;
    }
    FillList();
}
