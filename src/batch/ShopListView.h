#pragma once

#include "batch/ListView.h"

#include <string>

// What the shop list shows and asks besides the rows, the status line and messages: the number of
// items listed, the state of its buttons, and the address and start page the seller entered.
// Texts are GBK.
class ShopListView : public virtual ListView
{
public:
    // The number of items listed; paused while the seller has paused a list that has not ended.
    virtual void ShowListedCount(int count, bool paused) = 0;
    // Ready: the download, view and continue buttons on, pause off; otherwise the other way round.
    virtual void ShowReady(bool ready) = 0;

    virtual std::string AddressText() const = 0;
    virtual std::string StartPageText() const = 0;
    virtual void SetStartPageText(const std::string& text) = 0;
};
