#pragma once

#include "app/WindowAddressList.h"
#include "extract/ItemRecord.h"
#include "extract/PublishSettings.h"
#include "extract/TemplateCaches.h"
#include "shell/CWindowRegistry.h"

// What the windows and dialogs share: the item being copied, the publishing settings, the
// template caches, the addresses of the browser windows and the registry of their views. The
// main frame owns one and hands it, or the part a piece needs, by reference; nothing reaches it
// through the main window.
struct SharedState
{
    ItemRecord Record;
    PublishSettings Settings;
    TemplateCaches Templates;
    WindowAddressList WindowAddresses;
    CWindowRegistry Windows;
};
