/*
 * Shows the favorites folder as a tree and opens the address of a shortcut as soon as it becomes
 * the current item, by mouse or by keyboard. The tree control supplies the path, the shortcut file
 * the address, and the navigator the window.
 */
#include "shell/CFavoritesTreeDlg.h"

#include "platform/QtCodePage.h"
#include "shell/AddressNavigator.h"
#include "shell/CFolderTreeCtrl.h"
#include "shell/InternetShortcut.h"
#include "uisupport/LocalPath.h"
#include "uisupport/StringTable.h"
#include "uisupport/UserPrompts.h"

#include <QFile>
#include <QVBoxLayout>

CFavoritesTreeDlg::CFavoritesTreeDlg(const QString& rootFolder, AddressNavigator& navigator,
                                     QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_tree(new CFolderTreeCtrl(this)), m_navigator(navigator)
{
    setObjectName(QStringLiteral("145"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    resize(300, 420);
    // The tree is filled before the signal is connected, so filling it cannot open an address.
    m_tree->DisplayTree(rootFolder, true);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { OnSelectionChanged(current); });
}

// Only the lower-case ".url" is a shortcut, as in the favorites menu.
void CFavoritesTreeDlg::OnSelectionChanged(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Stored before the test for ".url", so SelectedPath also reports folders and other files.
    m_selectedPath = m_tree->ItemPath(item);
    if (!m_selectedPath.endsWith(QStringLiteral(".url")))
        return;
    std::string address;
    const int read = InternetShortcut::ReadTreeAddress(LocalPath::ToBytes(m_selectedPath), address);
    // Below zero the file could not be read and the user is told; zero ends quietly, with no
    // address to open.
    if (read < 0) {
        UserPrompts::Message(this, StringTable::ErrorOpeningFile);
        return;
    }
    if (read == 0)
        return;
    const QString target = QtCodePage::FromGbk(address);
    if (!m_navigator.NavigateActiveWindow(target))
        m_navigator.OpenInNewWindow(target);
}
