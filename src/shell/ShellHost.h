#pragma once

#include "shell/AddressNavigator.h"

#include <QString>

class CWindowRegistry;
class QMdiSubWindow;
class QWidget;
class WindowAddressList;

// What the shell (window tabs and window list, URL lists, favorites) asks of the main frame it
// serves. The frame hands itself to the shell as this interface, so the shell never needs the
// frame's class; the frame wires its own commands to the shell's handlers.
class ShellHost : public AddressNavigator
{
public:
    // The main window: the parent of the shell's dialogs and messages.
    virtual QWidget& MainWindow() = 0;

    // The parts of the shared state the shell reads and keeps in step.
    virtual WindowAddressList& WindowAddresses() = 0;
    virtual CWindowRegistry& Windows() = 0;

    // A new, blank browser window, made the active one.
    virtual void OpenBlankWindow() = 0;
    // Makes the browser window held by window the active one, whatever has the focus.
    virtual void ActivateBrowserWindow(QMdiSubWindow& window) = 0;
    // The title and address of the page in the active browser window; false when none is open.
    virtual bool ActivePage(QString& title, QString& address) const = 0;

    // The message of the first status pane.
    virtual void SetStatusText(const QString& text) = 0;
    // Offers address in the address bar's list of typed addresses.
    virtual void AppendTypedAddress(const QString& address) = 0;
};
