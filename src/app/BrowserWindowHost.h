#pragma once

#include "flow/RunScope.h"

#include <QString>

class CRavlinView;
struct MarketSettings;
struct SharedState;

// What a browser window asks of the main frame it lives in. The frame hands itself to each view
// as this interface, so a view never needs the frame's class.
class BrowserWindowHost
{
public:
    virtual ~BrowserWindowHost() = default;

    virtual SharedState& Shared() = 0;
    virtual const MarketSettings& Market() const = 0;

    // True for the first browser window of the frame (it shows the help page); false afterwards.
    virtual bool TakeFirstWindowFlag() = 0;
    virtual QString HelpPageAddress() const = 0;

    virtual void StartLogoAnimation() = 0;
    virtual void StopLogoAnimation() = 0;
    virtual void SetAddressText(const QString& address) = 0;

    // The first blank slot of the window address list, -1 when there is none.
    virtual int FindFreeUrlSlot() = 0;

    // A new, empty browser window, made the active one.
    virtual CRavlinView* NewBrowserWindow() = 0;
    // Empties the window address list and closes every browser window.
    virtual void CloseAllWindows() = 0;

    // Hands an item to the item download dialog: listIndex -1 with the address given, or the
    // entry of the batch list; for that item alone or the batch from it on.
    virtual bool OpenItemBatchDlg(int listIndex, RunScope scope, const QString& address) = 0;
};
