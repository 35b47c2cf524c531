/*
 * Builds small AVI clips byte by byte, writes them to a temporary folder and checks what
 * AnimationClip::Load makes of them: pixels, delays, or a refusal that leaves the clip empty.
 * AviClip::Bytes nests Chunk and List from the inside out, because a chunk's size can be written
 * only when its payload is finished. The later tests play the built-in clip in CLogoAnimation and
 * drive the frame's logo commands, with queued file answers and the profile as the record of what
 * was saved.
 */
#include "app/AnimationClip.h"
#include "app/CLogoAnimation.h"
#include "app/CommandIds.h"
#include "uisupport/StringTable.h"

#include "ShellFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Writes the low byte first whatever the host's byte order: 50000 is 0xC350 and becomes 50 C3 00
// 00.
void Put32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char((value >> shift) & 0xFF);
}

void Put16(std::string& bytes, std::uint16_t value)
{
    bytes += char(value & 0xFF);
    bytes += char(value >> 8);
}

// The size field counts the payload alone, not the id, the size field or the pad byte: a payload
// of 5 bytes is written with size 5 and takes 4 + 4 + 5 + 1 = 14 bytes.
std::string Chunk(const std::string& id, const std::string& payload)
{
    std::string chunk = id;
    Put32(chunk, std::uint32_t(payload.size()));
    chunk += payload;
    // RIFF chunks start at even offsets; without the pad byte a reader would look for the next id
    // one byte too far on.
    if (payload.size() % 2)
        chunk += '\0';
    return chunk;
}

// The type is part of the payload, so a list without content still has size 4.
std::string List(const std::string& type, const std::string& content)
{
    return Chunk("LIST", type + content);
}

// An AVI clip as the platform's tools write them: header list, one stream list per stream (an
// optional sound stream first), then the frames.
struct AviClip
{
    int Width{2};
    int Height{2};
    int BitCount{24};
    // 0 is uncompressed and 1 is RLE8; a larger value holds a four-character code. It also decides
    // whether frame chunks end in "db" or "dc".
    std::uint32_t Compression{0};
    std::vector<std::uint32_t> Palette; // 0x00RRGGBB
    std::vector<std::string> Frames;
    std::uint32_t MicrosecondsPerFrame{50000};
    bool SoundFirst{false};

    std::string Bytes() const
    {
        std::string mainHeader;
        Put32(mainHeader, MicrosecondsPerFrame);
        // With the frame time this makes the 14 fields of the main header. The frame and stream
        // counts stay 0, so a loader has to find both from the chunks themselves.
        for (int field = 0; field < 13; ++field)
            Put32(mainHeader, field == 7 ? Width : field == 8 ? Height : 0);
        std::string streams;
        if (SoundFirst)
            streams += List("strl", Chunk("strh", std::string("auds") + std::string(52, '\0')));
        streams += List("strl", Chunk("strh", StreamHeader()) + Chunk("strf", Format()));
        // Frame ids begin with the stream's number, so a sound stream in front moves the pictures
        // from "00" to "01".
        const std::string frameId = SoundFirst ? "01" : "00";
        std::string frames;
        for (const std::string& frame : Frames)
            frames += Chunk(frameId + (Compression ? "dc" : "db"), frame);
        return Chunk("RIFF", "AVI " + List("hdrl", Chunk("avih", mainHeader) + streams) +
                                 List("movi", frames));
    }

    std::string StreamHeader() const
    {
        std::string header = "vidsDIB ";
        // Rate over scale is 20 frames a second, the same 50 ms as the default
        // MicrosecondsPerFrame. Change both together, or the clip gives two different speeds.
        for (int field = 0; field < 11; ++field)
            Put32(header, field == 3 ? 1 : field == 4 ? 20 : 0); // scale 1, rate 20
        return header;
    }

    // A 40-byte bitmap header followed by the palette. The positive height means the bottom row is
    // stored first, and each palette entry comes out as blue, green, red, 0 because Put32 writes
    // the low byte first.
    std::string Format() const
    {
        std::string format;
        Put32(format, 40);
        Put32(format, Width);
        Put32(format, std::uint32_t(Height));
        Put16(format, 1);
        Put16(format, std::uint16_t(BitCount));
        Put32(format, Compression);
        for (int field = 0; field < 5; ++field)
            Put32(format, field == 3 ? std::uint32_t(Palette.size()) : 0);
        for (std::uint32_t colour : Palette)
            Put32(format, colour);
        return format;
    }
};

// The alpha byte is masked off, so colours compare as plain 0xRRGGBB.
QRgb Pixel(const AnimationClip& clip, int frame, int x, int y)
{
    return clip.Frames.at(frame).pixel(x, y) & 0xFFFFFF;
}

bool LoadBytes(const TempFolder& folder, const std::string& bytes, AnimationClip& clip)
{
    const std::string path = (folder / "clip.avi").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded.
    std::ofstream(path, std::ios::binary) << bytes;
    return AnimationClip::Load(QString::fromStdString(path), clip);
}

} // namespace

class AviClipTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { GuiTestApplication(); }
    TempFolder m_folder;
};

// Rows are stored bottom row first, each padded to four bytes, blue before green before red.
TEST_F(AviClipTest, UncompressedFramesComeOutTopRowFirstAtTheClipsPace)
{
    AviClip avi;
    // The length is given because the bytes contain zeros, which would end a plain literal. Two
    // pixels take 6 bytes, so 2 more fill the row to 8; they are dots, not zeros, to make a
    // padding byte read as colour show up.
    const std::string bottomRow = std::string("\x00\x00\xFF\x00\xFF\x00", 6) + "..";
    const std::string topRow = std::string("\xFF\x00\x00\xFF\xFF\xFF", 6) + "..";
    avi.Frames = {bottomRow + topRow, std::string()};
    AnimationClip clip;
    ASSERT_TRUE(LoadBytes(m_folder, avi.Bytes(), clip));

    ASSERT_EQ(clip.Frames.size(), 2) << "an empty frame repeats the one before";
    // The top left pixel comes from the second stored row: FF 00 00 is blue 255, green 0, red 0.
    EXPECT_EQ(Pixel(clip, 0, 0, 0), 0x0000FFu);
    EXPECT_EQ(Pixel(clip, 0, 1, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(clip, 0, 0, 1), 0xFF0000u);
    EXPECT_EQ(Pixel(clip, 0, 1, 1), 0x00FF00u);
    EXPECT_EQ(clip.Frames.at(1), clip.Frames.at(0));
    EXPECT_EQ(clip.DelaysMs, (QList<int>{50, 50}));
}

// An RLE8 frame is drawn over the frame before it: a delta leaves the pixels it skips alone.
TEST_F(AviClipTest, Rle8FramesChangeOnlyWhatTheyCode)
{
    AviClip avi;
    avi.Width = 4;
    avi.Height = 2;
    avi.BitCount = 8;
    avi.Compression = 1;
    avi.Palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    avi.SoundFirst = true;
    // 00 00 ends a row and 00 01 ends the picture; 00 04 announces four literal pixels.
    const std::string full("\x04\x01\x00\x00"         // bottom row: four of colour 1
                           "\x00\x04\x02\x03\x02\x03" // top row: literal 2 3 2 3
                           "\x00\x01",
                           12);
    // The position starts at the bottom left, so moving 1 right and 1 up lands on x 1 of the top
    // row. That row goes from colours 2 3 2 3 to 2 1 2 3.
    const std::string delta("\x00\x02\x01\x01" // skip to x 1 of the top row
                            "\x01\x01"         // one pixel of colour 1
                            "\x00\x01",
                            8);
    avi.Frames = {full, delta};
    AnimationClip clip;
    ASSERT_TRUE(LoadBytes(m_folder, avi.Bytes(), clip));

    ASSERT_EQ(clip.Frames.size(), 2);
    EXPECT_EQ(Pixel(clip, 0, 0, 1), 0xFF0000u);
    EXPECT_EQ(Pixel(clip, 0, 0, 0), 0x00FF00u);
    EXPECT_EQ(Pixel(clip, 0, 1, 0), 0x0000FFu);
    EXPECT_EQ(Pixel(clip, 1, 1, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(clip, 1, 0, 0), 0x00FF00u);
    EXPECT_EQ(Pixel(clip, 1, 2, 0), 0x00FF00u);
    EXPECT_EQ(Pixel(clip, 1, 3, 1), 0xFF0000u);
}

TEST_F(AviClipTest, ClipsTheControlCannotPlayAreRefused)
{
    AviClip compressed;
    compressed.Compression = 0x47504A4D; // "MJPG"
    compressed.Frames = {std::string(16, 'x')};
    // A 2 by 2 frame of 24 bits needs two rows of 8 bytes. Five bytes are too few, and they are
    // not the empty frame that repeats the one before.
    AviClip shortFrame;
    shortFrame.Frames = {std::string(5, 'x')};
    AviClip cutShort;
    cutShort.Frames = {std::string(16, 'x')};
    // The chunk sizes now promise 4 bytes more than the file holds.
    const std::string cut = cutShort.Bytes().substr(0, cutShort.Bytes().size() - 4);
    // The RIFF literal is split before "AVI " because the A would otherwise be read as another hex
    // digit of \x00.
    for (const std::string& bytes : {compressed.Bytes(), shortFrame.Bytes(), cut,
                                     std::string("RIFF\x04\x00\x00\x00"
                                                 "AVI ",
                                                 12),
                                     std::string("not an animation")}) {
        AnimationClip clip;
        EXPECT_FALSE(LoadBytes(m_folder, bytes, clip));
        EXPECT_TRUE(clip.Empty());
    }
}

TEST_F(AviClipTest, TheBuiltInAnimationPlaysAndStopsOnItsFirstFrame)
{
    CLogoAnimation logo(QSize(25, 25));
    logo.OpenBuiltIn();
    ASSERT_TRUE(logo.HasClip());
    AnimationClip clip;
    ASSERT_TRUE(AnimationClip::Load(CLogoAnimation::BuiltInClip, clip));
    // With a single frame the wait below could not see the current frame move past 0.
    EXPECT_GT(clip.Frames.size(), 1);

    logo.Play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return logo.CurrentFrame() > 0; }, 5000));
    logo.Stop();
    EXPECT_FALSE(logo.IsPlaying());
    EXPECT_EQ(logo.CurrentFrame(), 0);
}

using LogoCommandTest = ShellFixture;

TEST_F(LogoCommandTest, AChosenLogoThatCannotBePlayedGivesTheMessageAndTheBuiltInOne)
{
    // Written before Start, so that the frame finds the saved name when it is built.
    m_profile->WriteString("Settings", "AVI default file", Path("gone.avi").toStdString());
    CMainFrame& frame = Start();
    EXPECT_TRUE(frame.Logo().HasClip()) << "a saved logo that is gone falls back silently";
    EXPECT_TRUE(UserPrompts::TakeMessages().isEmpty());

    std::ofstream(Path("broken.avi").toStdString()) << "RIFF";
    UserPrompts::QueueFileAnswer(Path("broken.avi"));
    Trigger(CommandId::ChangeLogo);
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{StringTable::ErrorOpeningFile});
    EXPECT_TRUE(frame.Logo().HasClip());
    // A refused choice leaves the saved file name alone, but the folder it was picked from is
    // remembered.
    EXPECT_EQ(m_profile->GetString("Settings", "AVI default file", ""),
              Path("gone.avi").toStdString());
    EXPECT_EQ(m_profile->GetString("Settings", "AVI default path", ""), Path("").toStdString());
}

TEST_F(LogoCommandTest, ANewLogoPlaysAtOnceWhileAWindowLoads)
{
    AviClip avi;
    avi.Frames = {std::string(16, '\0'), std::string(16, '\xFF')};
    std::ofstream(Path("mine.avi").toStdString(), std::ios::binary) << avi.Bytes();
    CMainFrame& frame = Start();
    // The animation has to be running already: the test is that exchanging the clip does not stop
    // it.
    frame.StartLogoAnimation();

    UserPrompts::QueueFileAnswer(Path("mine.avi"));
    Trigger(CommandId::ChangeLogo);
    EXPECT_TRUE(frame.Logo().IsPlaying());
    EXPECT_EQ(m_profile->GetString("Settings", "AVI default file", ""),
              Path("mine.avi").toStdString());

    Trigger(CommandId::DefaultLogo);
    EXPECT_TRUE(frame.Logo().IsPlaying());
    // The "?" fallback tells an entry that is stored empty from one that is missing.
    EXPECT_EQ(m_profile->GetString("Settings", "AVI default file", "?"), "");
}
