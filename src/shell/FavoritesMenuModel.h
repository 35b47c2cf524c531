#pragma once

#include <string>
#include <vector>

// One item of the favorites menu: a command (a favorite or a fixed item), a separator or a
// popup of a subfolder. Texts are UTF-8, as the file names they come from.
struct FavoritesMenuItem
{
    enum class Kind
    {
        Command,
        Separator,
        Popup
    };

    Kind ItemKind = Kind::Command;
    std::string Text;
    int CommandId = 0;                    // commands and separators
    std::vector<FavoritesMenuItem> Items; // popups
};

// The "收藏" menu read from the favorites folder: subfolder popups first (sorted ignoring case),
// then the fixed items 3584-3588, then the folder's own favorites (sorted); each popup holds
// its subfolder popups and then its favorites. A subfolder without favorites anywhere below
// gets no popup. Favorite number i (command 3589 + i) has address i; numbers are global and
// run folder by folder, each folder's favorites before those of its subfolders.
class FavoritesMenuModel
{
public:
    static constexpr int SeparatorTopId = 3584;
    static constexpr int AddFavoriteId = 3585;
    static constexpr int OrganiseId = 3586;
    static constexpr int RefreshId = 3587;
    static constexpr int SeparatorBottomId = 3588;
    static constexpr int FirstFavoriteId = 3589;
    static constexpr int LastFavoriteId = 4095;

    // Empties the menu and the addresses, puts the fixed items in and, when folder is not ""
    // (not determinable), adds the favorites found in it.
    void BuildFavoritesMenu(const std::string& folder);

    // Adds the favorites of folder and of its subfolders to menu, numbering them from start.
    // Returns the number after the last one added (start when nothing was added, also when the
    // folder cannot be listed).
    int AddFavoritesFolder(const std::string& folder, int start,
                           std::vector<FavoritesMenuItem>& menu);

    const std::vector<FavoritesMenuItem>& Items() const { return m_items; }
    const std::vector<std::string>& Addresses() const { return m_addresses; }

    // The address of a favorite's command id. Returns 1 with address set, 0 for an id that no
    // favorite answers (outside 3589-4095 or past the last favorite).
    int AddressFor(int commandId, std::string& address) const;

private:
    void AppendFixedItems();
    int AddShortcuts(const std::string& folder, const std::vector<std::string>& files, int start,
                     std::vector<FavoritesMenuItem>& menu);
    int AddSubfolders(const std::string& folder, const std::vector<std::string>& subfolders,
                      int start, std::vector<FavoritesMenuItem>& menu);

    std::vector<FavoritesMenuItem> m_items;
    std::vector<std::string> m_addresses;   // GBK
    std::vector<std::string> m_openFolders; // the folders being read, against link cycles
};
