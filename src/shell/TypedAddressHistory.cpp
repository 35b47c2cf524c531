/*
 * Keeps the typed addresses in memory and mirrors them to numbered profile keys. Add builds on the
 * entries in memory, so Load has to run first: on an unloaded history, Add would overwrite key 1
 * and leave the older keys as they were.
 */
#include "TypedAddressHistory.h"
#include "platform/ProfileKeys.h"

std::vector<std::string> TypedAddressHistory::Load()
{
    m_entries.clear();
    for (int number = 1; number <= Capacity; ++number) {
        std::string address =
            m_profile.GetString(ProfileKeys::TypedAddresses, ProfileKeys::TypedAddress(number), "");
        if (address.empty())
            break;
        m_entries.push_back(std::move(address));
    }
    return m_entries;
}

void TypedAddressHistory::Add(const std::string& address)
{
    m_entries.insert(m_entries.begin(), address);
    if (m_entries.size() > static_cast<std::size_t>(Capacity))
        m_entries.pop_back();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].empty())
            m_profile.WriteString(ProfileKeys::TypedAddresses,
                                  ProfileKeys::TypedAddress(static_cast<int>(i) + 1), m_entries[i]);
    }
}

std::string TypedAddressHistory::Normalise(const std::string& typed)
{
    if (!typed.empty() && typed.back() == '/')
        return typed;
    const std::size_t slash = typed.find('/');
    if (slash == std::string::npos)
        return typed;
    if (typed.find('.', slash + 1) != std::string::npos)
        return typed;
    return typed + "/";
}
