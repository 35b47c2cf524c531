#include "app/RecentFileList.h"

#include "platform/Profile.h"
#include "platform/ProfileKeys.h"

void RecentFileList::Load(const Profile& profile)
{
    m_entries.clear();
    for (int number = 1; number <= Size; ++number) {
        const std::string path =
            profile.GetString(ProfileKeys::RecentFiles, ProfileKeys::RecentFile(number), "");
        if (!path.empty())
            m_entries.append(QString::fromStdString(path));
    }
}

void RecentFileList::Save(Profile& profile) const
{
    for (int number = 1; number <= Size; ++number) {
        const QString path = number <= m_entries.size() ? m_entries.at(number - 1) : QString();
        profile.WriteString(ProfileKeys::RecentFiles, ProfileKeys::RecentFile(number),
                            path.toStdString());
    }
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}
