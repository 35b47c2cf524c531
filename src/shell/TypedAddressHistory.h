#pragma once

#include "platform/Profile.h"

#include <string>
#include <vector>

// The addresses typed into the address bar, kept in the profile so that later runs offer them
// too: ProfileKeys::TypedAddress(1) … (25), number 1 the newest. Duplicates are kept: an
// address typed twice is offered twice.
class TypedAddressHistory
{
public:
    static constexpr int Capacity = 25;

    explicit TypedAddressHistory(Profile& profile) : m_profile(profile) {}

    // Reads "url1", "url2", … up to the first empty key (a gap ends the history) and returns the
    // addresses read, newest first, for the drop-down list. The list is the caller's own copy, so
    // a history made for one call can be read from safely.
    std::vector<std::string> Load();

    // Puts address first, drops the oldest beyond the capacity and writes every entry back.
    void Add(const std::string& address);

    const std::vector<std::string>& Entries() const { return m_entries; }

    // A typed address ending in a bare host name ("http://intranet") gets the "/" a server
    // address needs; anything with a dot after its first "/", a trailing "/" or no "/" at all is
    // left as typed.
    static std::string Normalise(const std::string& typed);

private:
    Profile& m_profile;
    std::vector<std::string> m_entries; // newest first: entry i is key i + 1
};
