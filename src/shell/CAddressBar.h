#pragma once

#include "shell/AddressCompletion.h"
#include "shell/TypedAddressHistory.h"

#include <QComboBox>

class AddressNavigator;
class Profile;
struct MarketSettings;

// The address bar of the main frame: an editable drop-down whose edit field shows the active
// window's address and takes typed addresses. Its list starts with the addresses typed in
// earlier runs (newest first); Enter goes to the typed address and remembers it, choosing an
// item goes to that item, and typing completes from the list. Words instead of an address search
// the marketplace for them. Coming into the field (a click, F6, Alt+D) selects all its text, so
// that typing replaces it.
class CAddressBar : public QComboBox
{
    Q_OBJECT

public:
    CAddressBar(Profile& profile, const MarketSettings& market, AddressNavigator& navigator,
                QWidget* parent = nullptr);

    // Shows an address in the edit field: the active window's, when windows are switched and
    // whenever that window goes somewhere. What the user is typing into the focused field stays
    // until it is sent with Enter, the field is left or the edit is dropped.
    void SetAddressText(const QString& address);
    // What the user was typing belongs to the window that was active: when another window comes
    // to the front it is dropped, so that the next address shown replaces it and Enter never
    // sends that window to an address typed for another one.
    void DropEdit();
    // Adds an address at the end of the drop-down list (the addresses of an opened URL list).
    void AppendAddress(const QString& address);
    // Takes the keyboard with all the text selected.
    void FocusAndSelectAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool HandleKey(int key);
    void LoadHistory();
    void GoToTypedAddress();
    void GoToChosenItem(int index);
    // Goes to an address, or searches the marketplace for words, in the active browser window;
    // false when none was open and a new window took the address.
    bool GoTo(const QString& text);
    void SelectAllOnClick(QEvent* event);
    void CompleteTypedText(const QString& text);
    std::vector<std::string> ItemTexts() const;
    bool IsBeingTyped() const;

    TypedAddressHistory m_history;
    AddressCompletion m_completion;
    const MarketSettings& m_market;
    AddressNavigator& m_navigator;
    bool m_typed{false};     // the field holds the user's own edit, not an address shown
    bool m_clickedIn{false}; // a click gave the field the keyboard; its release selects all
};
