/*
 * Turns an address into an image file: the extension picks the encoder, and one stream of numbers
 * supplies the block counts, then the colours, then the filler. Nothing is stored; the same seed
 * and address simply give the same bytes again. The order of the draws is therefore part of the
 * result, and an added or moved draw changes the pictures.
 */
#include "PictureMaker.h"

#include "BlockPicture.h"
#include "JpegWriter.h"
#include "PngWriter.h"

#include <algorithm>
#include <cctype>

namespace {

enum class Format
{
    None,
    Jpeg,
    Png
};

// Blocks across and down: 2 to 6 each, so a picture is 16 to 48 pixels wide and high.
constexpr uint64_t kMinBlocks = 2;
constexpr uint64_t kBlockChoices = 5;

Format FormatOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "/a.jpg/b" names no picture. Only the
    // last extension counts, so "x.png_60x60.jpg" is a JPEG.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return Format::None;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "jpg" || extension == "jpeg")
        return Format::Jpeg;
    return extension == "png" ? Format::Png : Format::None;
}

// A stream of numbers drawn from the seed and the address.
class Draws
{
public:
    Draws(uint64_t seed, const std::string& address) : State(seed ^ 0xcbf29ce484222325ULL)
    {
        // Multiplying after each byte makes the order of the characters count, not just which ones
        // occur.
        for (const char c : address)
            State = (State ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }

    uint64_t Next()
    {
        // The state moves by a fixed step and only a copy is mixed, so the mixing never feeds back
        // into the sequence. Unsigned overflow wraps and is intended.
        State += 0x9e3779b97f4a7c15ULL;
        uint64_t value = State;
        value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
        value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
        return value ^ (value >> 31);
    }

private:
    uint64_t State;
};

// What EncodePicture needs to know of a format, so that one routine serves both.
struct Encoder
{
    const char* ContentType;
    std::string (*Write)(const BlockPicture&, const std::string&);
    size_t (*FillerOverhead)(size_t);
};

const Encoder kJpeg{"image/jpeg", JpegWriter::Write, JpegWriter::FillerOverhead};
const Encoder kPng{"image/png", PngWriter::Write, PngWriter::FillerOverhead};

BlockPicture DrawPicture(Draws& draws)
{
    BlockPicture picture;
    // A draw of 13 gives 2 + 13 % 5 = 5 columns.
    picture.Columns = static_cast<int>(kMinBlocks + draws.Next() % kBlockChoices);
    picture.Rows = static_cast<int>(kMinBlocks + draws.Next() % kBlockChoices);
    for (int i = 0; i < picture.Columns * picture.Rows; ++i)
        picture.Colours.push_back(static_cast<uint32_t>(draws.Next() & 0xFFFFFF));
    return picture;
}

// Bytes that do not compress, as a real picture's data would not.
std::string DrawFiller(Draws& draws, size_t length)
{
    std::string filler(length, '\0');
    for (char& byte : filler)
        byte = static_cast<char>(draws.Next() & 0xFF);
    return filler;
}

// The picture alone, or made up to about fileBytes with filler.
std::string EncodePicture(const Encoder& encoder, const BlockPicture& picture, Draws& draws,
                          size_t fileBytes)
{
    // Encoded once without filler to learn how many bytes are missing.
    std::string file = encoder.Write(picture, std::string());
    if (file.size() >= fileBytes)
        return file;
    size_t fillerBytes = fileBytes - file.size();
    // The filler's own framing counts towards the size. A PNG of 1000 bytes asked to be 5000 lacks
    // 4000 and gets 3988 of filler plus 12 of framing. If only 8 are missing, min keeps the
    // subtraction from wrapping and the filler is empty.
    fillerBytes -= std::min(fillerBytes, encoder.FillerOverhead(fillerBytes));
    return encoder.Write(picture, DrawFiller(draws, fillerBytes));
}

} // namespace

int PictureMaker::Find(const std::string& host, const std::string& path, MarketPage& page) const
{
    const Format format = FormatOf(path);
    if (format == Format::None)
        return 0;
    Draws draws(Seed, host + path);
    const BlockPicture picture = DrawPicture(draws);
    const Encoder& encoder = format == Format::Jpeg ? kJpeg : kPng;
    page.Status = 200;
    page.ContentType = encoder.ContentType;
    page.Body = EncodePicture(encoder, picture, draws, FileBytes);
    return 1;
}
