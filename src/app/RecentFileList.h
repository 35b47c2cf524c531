#pragma once

#include <QStringList>

class Profile;

// The four most recently opened files of the file menu, kept in the profile (section "Recent
// File List", keys "File1" … "File4", "File1" the newest).
class RecentFileList
{
public:
    static constexpr int Size = 4;

    void Load(const Profile& profile);
    void Save(Profile& profile) const;

    const QStringList& Entries() const { return m_entries; }
    void Remove(int index);

private:
    QStringList m_entries;
};
