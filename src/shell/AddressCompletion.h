#pragma once

#include <string>
#include <vector>

// Completes the text being typed into the address bar from its drop-down items: the first item
// that begins with the typed text (exact, case-sensitive) is offered whole, its untyped tail
// selected so the next keystroke replaces it. The text last seen is remembered, so deleting the
// selected tail (which leaves the typed text) does not complete again, while deleting further
// completes from the shorter text.
//
// Only the user's own edits are fed in; the text the bar puts in itself never is.
class AddressCompletion
{
public:
    // The index of the item that completes text, or -1 when the text stays as typed (empty,
    // unchanged since the last edit, or no item begins with it).
    int Complete(const std::string& text, const std::vector<std::string>& items);

private:
    std::string m_lastText;
};
