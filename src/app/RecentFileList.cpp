#include "app/RecentFileList.h"

#include "platform/Profile.h"
#include "platform/ProfileKeys.h"

#include <QFileInfo>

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

// One file has one entry however it was named: "list.lhtm" from the command line and the same
// file chosen in a dialog are kept as the same absolute path.
void RecentFileList::Add(const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    m_entries.removeAll(file);
    m_entries.prepend(file);
    while (m_entries.size() > Size)
        m_entries.removeLast();
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}
