/*
 * Reads the favorites folder recursively into a tree of menu items and a flat list of addresses,
 * tied together by one running number. AddFavoritesFolder, AddShortcuts and AddSubfolders pass
 * that number along, and each returns the next free one. It serves both as the index into
 * m_addresses and, added to FirstFavoriteId, as the command id, which AddressFor turns back into
 * the address.
 */
#include "shell/FavoritesMenuModel.h"

#include "shell/FolderEntries.h"
#include "shell/InternetShortcut.h"

#include <algorithm>
#include <filesystem>

namespace {

FavoritesMenuItem Command(const std::string& text, int id)
{
    FavoritesMenuItem item;
    item.Text = text;
    item.CommandId = id;
    return item;
}

FavoritesMenuItem Separator(int id)
{
    FavoritesMenuItem item = Command("Separator", id);
    item.ItemKind = FavoritesMenuItem::Kind::Separator;
    return item;
}

bool IsShortcutName(const std::string& name)
{
    // The size test keeps the subtraction from wrapping round on names shorter than four bytes.
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".url") == 0;
}

std::string CanonicalOf(const std::string& folder)
{
    std::error_code ignored;
    return std::filesystem::weakly_canonical(folder, ignored).string();
}

} // namespace

void FavoritesMenuModel::BuildFavoritesMenu(const std::string& folder)
{
    m_addresses.clear();
    m_items.clear();
    // The fixed items must be in before the folder is read: its favorites are appended behind them
    // and its popups inserted in front.
    AppendFixedItems();
    if (!folder.empty())
        AddFavoritesFolder(folder, 0, m_items);
}

void FavoritesMenuModel::AppendFixedItems()
{
    m_items.push_back(Separator(SeparatorTopId));
    m_items.push_back(Command("添加到收藏夹", AddFavoriteId));
    m_items.push_back(Command("整理收藏夹里", OrganiseId));
    m_items.push_back(Command("刷新", RefreshId));
    m_items.push_back(Separator(SeparatorBottomId));
}

int FavoritesMenuModel::AddFavoritesFolder(const std::string& folder, int start,
                                           std::vector<FavoritesMenuItem>& menu)
{
    // A link back to a folder being read would otherwise be read without end.
    const std::string canonical = CanonicalOf(folder);
    std::vector<FolderEntry> entries;
    if (std::count(m_openFolders.begin(), m_openFolders.end(), canonical) ||
        !FolderEntries::Read(folder, entries))
        return start;

    std::vector<std::string> files;
    std::vector<std::string> subfolders;
    for (const FolderEntry& entry : entries) {
        if (entry.IsFolder)
            subfolders.push_back(entry.Name);
        else if (!entry.IsHidden && IsShortcutName(entry.Name))
            files.push_back(entry.Name);
    }
    // Holds just the chain from the root to this folder, so a link to an ancestor is refused,
    // while a folder reached through two sibling links is read both times.
    m_openFolders.push_back(canonical);
    // The inner call runs first, so the folder's own favorites take the lower numbers: with start
    // 0 and two files, the subfolders begin at 2.
    const int end =
        AddSubfolders(folder, subfolders, AddShortcuts(folder, files, start, menu), menu);
    m_openFolders.pop_back();
    return end;
}

int FavoritesMenuModel::AddShortcuts(const std::string& folder,
                                     const std::vector<std::string>& files, int start,
                                     std::vector<FavoritesMenuItem>& menu)
{
    std::vector<std::string> names;
    for (const std::string& file : files) {
        const std::string name = file.substr(0, file.size() - 4);
        // The files arrive sorted with their extension, which can differ from the order without
        // it: "a b.url" precedes "a.url", but "a" precedes "a b".
        const std::size_t place = FolderEntries::InsertPosition(names, name);
        names.insert(names.begin() + place, name);
        // Names and addresses take the same place to stay parallel. With start 3 and names "a" and
        // "c", "b" gets place 1 and its address index 4, moving that of "c" to 5.
        m_addresses.insert(m_addresses.begin() + start + place,
                           InternetShortcut::ReadMenuAddress(FolderEntries::Join(folder, file)));
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        menu.push_back(Command(names[i], FirstFavoriteId + start + static_cast<int>(i)));
    return start + static_cast<int>(names.size());
}

int FavoritesMenuModel::AddSubfolders(const std::string& folder,
                                      const std::vector<std::string>& subfolders, int start,
                                      std::vector<FavoritesMenuItem>& menu)
{
    std::vector<std::string> inserted;
    int end = start;
    for (const std::string& name : subfolders) {
        FavoritesMenuItem popup;
        popup.ItemKind = FavoritesMenuItem::Kind::Popup;
        popup.Text = name;
        const int added = AddFavoritesFolder(FolderEntries::Join(folder, name), end, popup.Items);
        // An unchanged number means no favorite was found below, so the popup is dropped.
        if (added == end)
            continue;
        const std::size_t place = FolderEntries::InsertPosition(inserted, name);
        inserted.insert(inserted.begin() + place, name);
        // The place counts popups alone, which keeps them ahead of whatever the menu already
        // holds.
        menu.insert(menu.begin() + place, std::move(popup));
        end = added;
    }
    return end;
}

int FavoritesMenuModel::AddressFor(int commandId, std::string& address) const
{
    const int index = commandId - FirstFavoriteId;
    // Id 3591 gives index 2; the highest index that can be answered is 506 (4095 - 3589).
    if (commandId < FirstFavoriteId || commandId > LastFavoriteId ||
        index >= static_cast<int>(m_addresses.size()))
        return 0;
    address = m_addresses[index];
    return 1;
}
