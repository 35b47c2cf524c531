/*
 * Fixes the byte format of the publish settings file and how reading copes with incomplete or
 * damaged data. A block is 25 strings in a fixed order, each written as a length prefix followed
 * by its bytes, with no header and no field names, so a field's position is its identity. Encode
 * and Decode work in memory, while Save and Load wrap them with a file. Save and Load return 1 or
 * 0, but Decode returns the number of complete fields, and the tests depend on that difference.
 */
#include "extract/PublishSettingsFile.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The bytes of a literal without its terminator, embedded zero bytes included.
template <std::size_t N> std::string Bytes(const char (&literal)[N])
{
    // Passing the length matters: building the string from the pointer alone would stop at the
    // first zero byte, and most expected blocks here contain some.
    return std::string(literal, N - 1);
}

class PublishSettingsFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A random number in the name keeps test processes running side by side apart; anything
        // left under the same name is removed before the folder is made.
        m_folder =
            fs::temp_directory_path() / ("kelvo-set-" + std::to_string(std::random_device{}()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    void WriteFile(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps line-end bytes from being translated. The temporary stream closes at
        // the end of the statement, so the bytes are in the file before a test reads it.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }

    std::string ReadFile(const std::string& name) const { return FileBytes(PathOf(name)); }

    // A block as the dialog leaves it after a save: first field empty, choices and flags set,
    // Chinese text in GBK.
    static PublishSettings SampleBlock()
    {
        PublishSettings settings;
        settings[PublishSettings::Unused2] = "x";
        settings[PublishSettings::SkuQuantity] = "200";
        settings[PublishSettings::ValidityChoice] = "1";
        settings[PublishSettings::FreightPayer] = "0";
        settings[PublishSettings::Province] = "\xD5\xE3\xBD\xAD"; // 浙江
        settings[PublishSettings::NameMode] = "T";
        settings[PublishSettings::PostageTemplateOn] = "F";
        return settings;
    }

    fs::path m_folder;
};

TEST_F(PublishSettingsFileTest, SmallBlockHasTheExactBytes)
{
    // An empty field is a single zero byte, so the 25 prefixes and 12 bytes of text make 37 bytes.
    // The literals are split after a prefix because a hex escape takes in every hex digit that
    // follows: "\x03200" would be read as one escape.
    const std::string expected = Bytes("\x00\x01x\x03"
                                       "200\x00\x01"
                                       "1\x01"
                                       "0\x00\x00\x00\x00\x04\xD5\xE3\xBD\xAD\x00\x00\x01"
                                       "T\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01"
                                       "F");
    EXPECT_EQ(EncodePublishSettings(SampleBlock()), expected);

    ASSERT_EQ(SavePublishSettings(PathOf("set.txt"), SampleBlock()), 1);
    EXPECT_EQ(ReadFile("set.txt"), expected);
}

TEST_F(PublishSettingsFileTest, LengthPrefixesAroundEachBoundaryRoundTrip)
{
    // Up to 254 the length is one byte. From 255 to 65533 it is 0xFF and two bytes, low byte
    // first. From 65534 on it is three 0xFF bytes and four length bytes: 70000 is 0x00011170,
    // written 70 11 01 00. The limit lies at 65534 because 0xFFFE is kept out of the two-byte form
    // and 0xFFFF announces the long one.
    const struct
    {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {0, Bytes("\x00")},
        {254, Bytes("\xFE")},
        {255, Bytes("\xFF\xFF\x00")},
        {256, Bytes("\xFF\x00\x01")},
        {65533, Bytes("\xFF\xFD\xFF")},
        {65534, Bytes("\xFF\xFF\xFF\xFE\xFF\x00\x00")},
        {65535, Bytes("\xFF\xFF\xFF\xFF\xFF\x00\x00")},
        {70000, Bytes("\xFF\xFF\xFF\x70\x11\x01\x00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        PublishSettings written;
        written[PublishSettings::FindText] = std::string(c.length, '\xB1');
        const std::string bytes = EncodePublishSettings(written);
        const std::size_t offset = PublishSettings::FindText; // one empty byte per earlier field
        EXPECT_EQ(bytes.substr(offset, c.prefix.size()), c.prefix);

        ASSERT_EQ(SavePublishSettings(PathOf("set.txt"), written), 1);
        PublishSettings read;
        ASSERT_EQ(LoadPublishSettings(PathOf("set.txt"), read), 1);
        EXPECT_EQ(read.Fields, written.Fields);
        // Saving what was read must give the same bytes again, which also shows that a length has
        // just one written form.
        ASSERT_EQ(SavePublishSettings(PathOf("again.txt"), read), 1);
        EXPECT_EQ(ReadFile("again.txt"), bytes);
    }
}

TEST_F(PublishSettingsFileTest, MissingOrEmptyFileLeavesEveryFieldEmpty)
{
    // Filled beforehand so that a value surviving the load would be noticed. An absent file
    // returns 0 but still clears the block.
    PublishSettings settings = SampleBlock();
    EXPECT_EQ(LoadPublishSettings(PathOf("absent.txt"), settings), 0);
    EXPECT_EQ(settings.Fields, PublishSettings{}.Fields);

    // Filled again because the load above has emptied it. A file with no bytes counts as loaded,
    // so the result is 1 with no field set.
    settings = SampleBlock();
    WriteFile("set.txt", "");
    EXPECT_EQ(LoadPublishSettings(PathOf("set.txt"), settings), 1);
    EXPECT_EQ(settings.Fields, PublishSettings{}.Fields);
}

TEST_F(PublishSettingsFileTest, StringsAfterTheTwentyFifthAreIgnored)
{
    // Two well-formed extra strings follow the full block. They neither make the load fail nor
    // spill into the fields.
    WriteFile("set.txt", EncodePublishSettings(SampleBlock()) + "\x03"
                                                                "abc\x02"
                                                                "de");
    PublishSettings read;
    ASSERT_EQ(LoadPublishSettings(PathOf("set.txt"), read), 1);
    EXPECT_EQ(read.Fields, SampleBlock().Fields);
}

// A file that ends early keeps exactly the fields that were complete before its end.
TEST_F(PublishSettingsFileTest, FileCutAnywhereKeepsTheCompleteFields)
{
    PublishSettings full = SampleBlock();
    full[PublishSettings::Unused1] = std::string(300, 'a'); // a 3-byte prefix to cut into
    full[PublishSettings::City] = std::string(70000, 'b');  // and a 7-byte one
    const std::string bytes = EncodePublishSettings(full);

    // Where each field ends: the block kept up to that field, less the one-byte empty fields
    // that follow it.
    std::vector<std::size_t> fieldEnds;
    for (std::size_t last = 0; last < PublishSettings::FieldCount; ++last) {
        PublishSettings head;
        std::copy(full.Fields.begin(), full.Fields.begin() + last + 1, head.Fields.begin());
        // Encoding the first fields alone adds one zero byte for each field still empty, and those
        // are taken off again. For the first field, 3 + 300 bytes and 24 empty fields make 327, so
        // it ends at 303.
        fieldEnds.push_back(EncodePublishSettings(head).size() -
                            (PublishSettings::FieldCount - last - 1));
    }

    // Every cut close to a field boundary (into each prefix and just past it), and a sample of
    // the long field bodies.
    std::set<std::size_t> cuts;
    for (std::size_t end : fieldEnds) {
        // Twelve bytes to either side is more than the longest prefix of seven, so cuts fall
        // inside every form of prefix.
        for (std::size_t d = 0; d <= 12; ++d) {
            cuts.insert(end + d);
            if (end >= d)
                cuts.insert(end - d);
        }
    }
    for (std::size_t cut = 0; cut < bytes.size(); cut += 997)
        cuts.insert(cut);

    for (std::size_t cut : cuts) {
        // A cut at or past the end would leave the block whole, so there is nothing to test.
        if (cut >= bytes.size())
            continue;
        // Counts the fields whose end is not beyond the cut. The first two fields end at 303 and
        // 305: a cut at 302 leaves none, 303 and 304 leave one, and 305 leaves two.
        const auto complete = static_cast<std::size_t>(
            std::upper_bound(fieldEnds.begin(), fieldEnds.end(), cut) - fieldEnds.begin());
        PublishSettings read;
        ASSERT_EQ(DecodePublishSettings(std::string_view(bytes).substr(0, cut), read),
                  static_cast<int>(complete))
            << "cut at " << cut;
        // A field that was cut short must read as empty, not as the part of it that is still
        // there.
        for (std::size_t i = 0; i < PublishSettings::FieldCount; ++i)
            ASSERT_EQ(read.Fields[i], i < complete ? full.Fields[i] : std::string())
                << "cut at " << cut << ", field " << i;
    }
}

TEST_F(PublishSettingsFileTest, DamagedLengthStopsReading)
{
    // Each block starts with a complete field "a", followed by a bad length and two more bytes.
    // The lengths claim 4294967295 bytes, then 0x1000 = 4096 bytes, then 65534 in the two-byte
    // form, which the writer does not use for that length.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"longer than the file", Bytes("\x01"
                                       "a\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
                                       "bc")},
        {"2-byte length past the end", Bytes("\x01"
                                             "a\xFF\x00\x10"
                                             "bc")},
        {"never-written 0xFFFE marker", Bytes("\x01"
                                              "a\xFF\xFE\xFF"
                                              "bc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PublishSettings read;
        // The result 1 stands for the one field read before the damage. Reading must not pick up
        // again at "bc", since the start of the next field is no longer known.
        EXPECT_EQ(DecodePublishSettings(c.bytes, read), 1);
        EXPECT_EQ(read[PublishSettings::Unused1], "a");
        EXPECT_EQ(read[PublishSettings::Unused2], "");
    }
}

TEST_F(PublishSettingsFileTest, SaveReportsAFileThatCannotBeCreated)
{
    // Saving does not create folders that are absent; it reports 0 and leaves the disk as it was.
    EXPECT_EQ(SavePublishSettings(PathOf("no-such-folder/set.txt"), SampleBlock()), 0);
    EXPECT_FALSE(fs::exists(PathOf("no-such-folder")));
}

} // namespace
