#include "app/RecentFileList.h"

#include "platform/Profile.h"

namespace {

const std::string Section = "Recent File List";

std::string KeyFor(int number)
{
    return "File" + std::to_string(number);
}

} // namespace

void RecentFileList::Load(const Profile& profile)
{
    m_entries.clear();
    for (int number = 1; number <= Size; ++number) {
        const std::string path = profile.GetString(Section, KeyFor(number), "");
        if (!path.empty())
            m_entries.append(QString::fromStdString(path));
    }
}

void RecentFileList::Save(Profile& profile) const
{
    for (int number = 1; number <= Size; ++number) {
        const QString path = number <= m_entries.size() ? m_entries.at(number - 1) : QString();
        profile.WriteString(Section, KeyFor(number), path.toStdString());
    }
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}
