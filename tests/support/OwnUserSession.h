#pragma once

#include "ScopedVariable.h"
#include "TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A home, the folders the desktop's conventions name for settings, data, cache and state, and a
// runtime folder that only this user may enter, all in a temporary folder of the program's own
// and named in the environment for as long as the object lives: what a test and the programs it
// starts keep (the web store, the kept login, the settings, the browser's instance channel) never
// meets the seller's own nor a browser that runs already, whatever the machine gives. The session
// bus is named in the runtime folder, where none listens: nothing reaches the desktop's, and no
// library starts a bus of its own for want of an address.
class OwnUserSession
{
public:
    OwnUserSession()
    {
        const std::pair<const char*, const char*> folders[] = {
            {"HOME", "home"},
            {"XDG_CONFIG_HOME", "home/.config"},
            {"XDG_DATA_HOME", "home/.local/share"},
            {"XDG_STATE_HOME", "home/.local/state"},
            {"XDG_CACHE_HOME", "home/.cache"},
            {"XDG_RUNTIME_DIR", "runtime"},
        };
        for (const auto& [variable, name] : folders) {
            const std::filesystem::path folder = m_root / name;
            std::filesystem::create_directories(folder);
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
            m_variables.push_back(std::make_unique<ScopedVariable>(variable, folder.string()));
        }
        m_variables.push_back(std::make_unique<ScopedVariable>(
            "DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (m_root / "runtime/bus").string()));
    }

private:
    TempFolder m_root;
    // Restored before the folders go.
    std::vector<std::unique_ptr<ScopedVariable>> m_variables;
};
