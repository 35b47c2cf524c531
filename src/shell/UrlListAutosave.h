#pragma once

#include "platform/Profile.h"

#include <string>
#include <vector>

// The automatic saving of the URL list: every delay seconds, while switched on, the addresses of
// the open windows are written to one file (no index beside it). Delay and file are kept in the
// profile (ProfileKeys::AutosaveDelay, default 60 seconds, and AutosaveFile, default none) and
// preset the dialog; autosave itself is off at every start.
class UrlListAutosave
{
public:
    enum class TickResult
    {
        Saved,
        NothingToSave,
        CannotCreate
    };
    enum class DelayCheck
    {
        Valid,
        NotInteger,
        OutOfRange
    };

    // The longest delay whose milliseconds still fit a timer interval.
    static constexpr int LongestDelay = 2147483;

    explicit UrlListAutosave(Profile& profile);

    // Switches on with delay and file, writing both to the profile.
    void SwitchOn(int delaySeconds, const std::string& file);
    void SwitchOff() { m_on = false; }

    // One tick of the timer: nothing when the window address list has no slots at all (a list
    // of blank slots still writes an empty file), otherwise the file is created anew and holds
    // the non-blank addresses.
    TickResult Tick(const std::vector<std::string>& slots) const;

    // The delay typed into the dialog: a whole number (blanks around it allowed) from 1 to
    // LongestDelay. seconds is set when Valid.
    static DelayCheck CheckDelay(const std::string& text, int& seconds);

    bool IsOn() const { return m_on; }
    int DelaySeconds() const { return m_delaySeconds; }
    int IntervalMilliseconds() const { return m_delaySeconds * 1000; }
    const std::string& File() const { return m_file; }

private:
    Profile& m_profile;
    bool m_on = false;
    int m_delaySeconds;
    std::string m_file; // platform encoding
};
