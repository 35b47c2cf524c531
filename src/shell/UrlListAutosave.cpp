/*
 * Holds the autosave settings and does the saving when the owner's timer calls Tick. Text from the
 * dialog goes through CheckDelay before SwitchOn, which stores what it is given unchecked. Tick
 * does not look at the on flag, so the timer's owner has to.
 */
#include "shell/UrlListAutosave.h"
#include "platform/ProfileKeys.h"

#include "shell/UrlListFile.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {
} // namespace

UrlListAutosave::UrlListAutosave(Profile& profile)
    : m_profile(profile),
      m_delaySeconds(profile.GetInt(ProfileKeys::Settings, ProfileKeys::AutosaveDelay,
                                    ProfileKeys::AutosaveDelayDefault)),
      m_file(profile.GetString(ProfileKeys::Settings, ProfileKeys::AutosaveFile, ""))
{
}

void UrlListAutosave::SwitchOn(int delaySeconds, const std::string& file)
{
    m_on = true;
    m_delaySeconds = delaySeconds;
    m_file = file;
    m_profile.WriteInt(ProfileKeys::Settings, ProfileKeys::AutosaveDelay, delaySeconds);
    m_profile.WriteString(ProfileKeys::Settings, ProfileKeys::AutosaveFile, file);
}

UrlListAutosave::TickResult UrlListAutosave::Tick(const std::vector<std::string>& slots) const
{
    if (slots.empty())
        return TickResult::NothingToSave;
    return UrlListFile::SaveListOnly(m_file, slots) ? TickResult::Saved : TickResult::CannotCreate;
}

UrlListAutosave::DelayCheck UrlListAutosave::CheckDelay(const std::string& text, int& seconds)
{
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return DelayCheck::NotInteger;
    const std::string number = text.substr(first, last - first + 1);
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would make a good
    // number look out of range.
    errno = 0;
    const long long value = std::strtoll(number.c_str(), &end, 10);
    // The conversion must use up the whole text: "12a" stops at the "a" and "1.5" at the dot, so
    // both are NotInteger.
    if (end != number.c_str() + number.size() ||
        !std::isdigit(static_cast<unsigned char>(number.back())))
        return DelayCheck::NotInteger;
    // "0", "-5" and a number too long even for long long are whole numbers all the same, hence
    // OutOfRange.
    if (errno == ERANGE || value < 1 || value > LongestDelay)
        return DelayCheck::OutOfRange;
    seconds = static_cast<int>(value);
    return DelayCheck::Valid;
}
