/*
 * Checks the window list saved as a text file, its HTML index, and the timed autosave of the same
 * list. A save turns the window slots into lines, skipping blank slots, and writes the index
 * beside them; reading turns such a file back into addresses. Autosave takes its delay and file
 * from the profile, stores them there when switched on, and on each tick writes only the list.
 * Files are compared byte for byte in a temporary folder, so line ends and text encoding are part
 * of what is checked.
 */
#include "shell/UrlListAutosave.h"
#include "shell/UrlListFile.h"

#include "FileBytes.h"
#include "MemoryProfile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class UrlListSaveTest : public ::testing::Test
{
protected:
    // The file name is not ASCII on purpose of the check below: the path is passed as it stands
    // here, while the index title must show the name in GBK.
    std::string ListPath() const { return (folder / "窗口.lhtm").string(); }
    std::string IndexPath() const { return (folder / "窗口.htm").string(); }

    TempFolder folder;
    // Three windows with titles, the middle one closed since.
    std::vector<std::string> slots{"http://a.demo/", "", "http://c.demo/?q=\xD6\xD0"};
};

// The blank middle slot leaves no empty line and no empty link. Address bytes go into both files
// unchanged, and each line of the list ends with CR LF.
TEST_F(UrlListSaveTest, WritesTheOpenWindowsAndTheirIndex)
{
    ASSERT_EQ(UrlListFile::Save(ListPath(), slots), 1);

    EXPECT_EQ(FileBytes(ListPath()), "http://a.demo/\r\nhttp://c.demo/?q=\xD6\xD0\r\n");
    EXPECT_EQ(FileBytes(IndexPath()),
              "<html><head><title>URL's list for " + folder.Path().string() +
                  "/\xB4\xB0\xBF\xDA.htm</title></head><body>"
                  "<a href=http://a.demo/ target=a>http://a.demo/</a><br>"
                  "<a href=http://c.demo/?q=\xD6\xD0 target=a>http://c.demo/?q=\xD6\xD0</a><br>"
                  "</body></html>");
}

// Lines follow the slot number, not the time of opening: the window that took over slot 1 is
// written between the two older ones.
TEST_F(UrlListSaveTest, ReusedSlotKeepsTheWindowOrder)
{
    slots[1] = "http://new.demo/";
    ASSERT_EQ(UrlListFile::Save(ListPath(), slots), 1);
    EXPECT_EQ(FileBytes(ListPath()),
              "http://a.demo/\r\nhttp://new.demo/\r\nhttp://c.demo/?q=\xD6\xD0\r\n");
}

// A list without open windows is still a successful save: both files are made, the list with no
// bytes at all.
TEST_F(UrlListSaveTest, BlankSlotsGiveAnEmptyListAndAnIndexWithoutLinks)
{
    ASSERT_EQ(UrlListFile::Save(ListPath(), {"", ""}), 1);
    EXPECT_EQ(FileBytes(ListPath()), "");
    EXPECT_EQ(FileBytes(IndexPath()).find("<a "), std::string::npos);
}

// The save reports 0 and does not create the missing folder.
TEST_F(UrlListSaveTest, ListThatCannotBeCreatedWritesNothing)
{
    EXPECT_EQ(UrlListFile::Save((folder / "absent/x.lhtm").string(), slots), 0);
    EXPECT_FALSE(fs::exists(folder / "absent"));
}

// Slot numbers do not survive the round trip: three slots come back as two lines, because the
// blank one was never written. Reading a missing file returns 0.
TEST_F(UrlListSaveTest, ReadsBackWhatItSaved)
{
    UrlListFile::Save(ListPath(), slots);
    std::vector<std::string> lines;
    ASSERT_EQ(UrlListFile::Read(ListPath(), lines), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"http://a.demo/", "http://c.demo/?q=\xD6\xD0"}));
    EXPECT_EQ(UrlListFile::Read((folder / "absent.lhtm").string(), lines), 0);
}

TEST(UrlListLines, TakesOnlyLinesEndedByCarriageReturnLineFeed)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> lines;
    };
    // A bare LF ends no line, so the second text gives nothing, and a last line without CR LF is
    // dropped. An empty line that is properly ended is kept. Reading stops at a NUL: that text
    // needs its length of 23 (11 + 1 + 11), since a string built from the literal alone would
    // already end at the NUL.
    const Case cases[] = {
        {"http://a/\r\nhttp://b/\r\n", {"http://a/", "http://b/"}},
        {"http://a/\nhttp://b/\n", {}},
        {"http://a/\r\nhttp://b/", {"http://a/"}},
        {"\r\nhttp://b/\r\n", {"", "http://b/"}},
        {std::string("http://a/\r\n\0http://b/\r\n", 23), {"http://a/"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlListFile::Lines(c.text), c.lines) << c.text;
}

TEST(UrlListPaths, IndexSitsBesideTheList)
{
    // The extension .lhtm is replaced in any letter case; after any other name .htm is appended.
    // So a list that is itself called list.htm gets list.htm.htm and is not overwritten by its own
    // index.
    const std::pair<std::string, std::string> cases[] = {
        {"/x/list.lhtm", "/x/list.htm"},
        {"/x/LIST.LHTM", "/x/LIST.htm"},
        {"/x/list.txt", "/x/list.txt.htm"},
        {"/x/list.htm", "/x/list.htm.htm"},
    };
    for (const auto& [list, index] : cases)
        EXPECT_EQ(UrlListFile::IndexPath(list), index) << list;

    EXPECT_EQ(UrlListFile::IsUrlListPath("/x/a.lhtm"), 1);
    EXPECT_EQ(UrlListFile::IsUrlListPath("/x/a.LhTm"), 1);
    EXPECT_EQ(UrlListFile::IsUrlListPath("/x/a.htm"), 0);
    // The extension needs its dot; the bare letters are just a file name.
    EXPECT_EQ(UrlListFile::IsUrlListPath("lhtm"), 0);
}

class AutosaveTest : public ::testing::Test
{
protected:
    TempFolder folder;
    MemoryProfile profile;
};

TEST_F(AutosaveTest, StartsOffWithTheStoredOrDefaultSettings)
{
    // Built while the profile is still empty, so this one shows the defaults. The settings written
    // below are seen by the second object, which is built after them.
    UrlListAutosave fresh(profile);
    EXPECT_FALSE(fresh.IsOn());
    EXPECT_EQ(fresh.DelaySeconds(), 60);
    EXPECT_EQ(fresh.File(), "");

    profile.WriteInt("Settings", "Autosave_delay", 5);
    const std::string file = (folder / "a.lhtm").string();
    profile.WriteString("Settings", "Autosave_file", file);
    UrlListAutosave stored(profile);
    EXPECT_EQ(stored.DelaySeconds(), 5);
    // The timer interval is the delay in milliseconds: 5 * 1000.
    EXPECT_EQ(stored.IntervalMilliseconds(), 5000);
    EXPECT_EQ(stored.File(), file);
}

TEST_F(AutosaveTest, SwitchingOnStoresTheSettings)
{
    UrlListAutosave autosave(profile);
    const std::string file = (folder / "b.lhtm").string();
    autosave.SwitchOn(30, file);
    EXPECT_TRUE(autosave.IsOn());
    EXPECT_EQ(profile.GetInt("Settings", "Autosave_delay", 0), 30);
    EXPECT_EQ(profile.GetString("Settings", "Autosave_file", ""), file);
    // Switching off keeps the delay, so it is still there for the next time.
    autosave.SwitchOff();
    EXPECT_FALSE(autosave.IsOn());
    EXPECT_EQ(autosave.DelaySeconds(), 30);
}

TEST_F(AutosaveTest, TickWritesTheListOnly)
{
    const std::string file = (folder / "auto.lhtm").string();
    UrlListAutosave autosave(profile);
    autosave.SwitchOn(60, file);

    EXPECT_EQ(autosave.Tick({"http://a/", "", "http://c/"}), UrlListAutosave::TickResult::Saved);
    EXPECT_EQ(FileBytes(file), "http://a/\r\nhttp://c/\r\n");
    EXPECT_FALSE(fs::exists(folder / "auto.htm"));

    // One blank slot means that windows existed and were closed: the file is rewritten and becomes
    // empty. Compare the tick without any slots in the next test.
    EXPECT_EQ(autosave.Tick({""}), UrlListAutosave::TickResult::Saved);
    EXPECT_EQ(FileBytes(file), "");
}

TEST_F(AutosaveTest, TickWithNoWindowsLeavesTheFileAlone)
{
    const std::string file = (folder / "auto.lhtm").string();
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the tick. Binary mode keeps CR LF as written.
    std::ofstream(file, std::ios::binary) << "http://kept/\r\n";
    UrlListAutosave autosave(profile);
    autosave.SwitchOn(60, file);

    // With no slots at all the tick does not open the file for writing, so the last saved list
    // survives.
    EXPECT_EQ(autosave.Tick({}), UrlListAutosave::TickResult::NothingToSave);
    EXPECT_EQ(FileBytes(file), "http://kept/\r\n");
}

TEST_F(AutosaveTest, TickToAFileThatCannotBeCreatedFailsEachTime)
{
    // Neither an empty path nor one in a missing folder can be created. The second tick must
    // report the failure again, not pass over it.
    for (const std::string& file : {std::string(), (folder / "absent/auto.lhtm").string()}) {
        UrlListAutosave autosave(profile);
        autosave.SwitchOn(60, file);
        EXPECT_EQ(autosave.Tick({"http://a/"}), UrlListAutosave::TickResult::CannotCreate);
        EXPECT_EQ(autosave.Tick({"http://a/"}), UrlListAutosave::TickResult::CannotCreate);
    }
}

TEST(AutosaveDelay, AcceptsOnlyPositiveWholeNumbersThatFitTheTimer)
{
    using Check = UrlListAutosave::DelayCheck;
    // The upper limit comes from the interval in milliseconds having to fit a signed 32-bit
    // number, at most 2147483647: 2147483 s gives 2147483000, while 2147484 s gives 2147484000 and
    // is too much. A whole number too long for any integer type still counts as out of range, not
    // as a non-number. Spaces around the number and a leading plus are accepted.
    const std::pair<std::string, Check> cases[] = {
        {"60", Check::Valid},           {" 7 ", Check::Valid},
        {"+5", Check::Valid},           {"2147483", Check::Valid},
        {"0", Check::OutOfRange},       {"-3", Check::OutOfRange},
        {"2147484", Check::OutOfRange}, {"99999999999999999999", Check::OutOfRange},
        {"", Check::NotInteger},        {"abc", Check::NotInteger},
        {"1.5", Check::NotInteger},     {"12s", Check::NotInteger},
        {"-", Check::NotInteger},       {"0x10", Check::NotInteger},
    };
    for (const auto& [text, expected] : cases) {
        int seconds = -1;
        EXPECT_EQ(UrlListAutosave::CheckDelay(text, seconds), expected) << text;
    }
    int seconds = 0;
    UrlListAutosave::CheckDelay(" 7 ", seconds);
    EXPECT_EQ(seconds, 7);
}

} // namespace
