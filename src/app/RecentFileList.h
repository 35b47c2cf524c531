#pragma once

#include <QStringList>

class Profile;

// The four URL lists opened or saved last, offered by the file menu and kept in the profile
// (ProfileKeys::RecentFile(1) … (4), number 1 the newest).
class RecentFileList
{
public:
    static constexpr int Size = 4;

    void Load(const Profile& profile);
    void Save(Profile& profile) const;

    const QStringList& Entries() const { return m_entries; }
    // Puts the file at path at the top: a file already listed moves there instead of coming
    // twice, and the oldest entry beyond Size leaves.
    void Add(const QString& path);
    void Remove(int index);

private:
    QStringList m_entries;
};
