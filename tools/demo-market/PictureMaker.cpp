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
        for (const char c : address)
            State = (State ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }

    uint64_t Next()
    {
        State += 0x9e3779b97f4a7c15ULL;
        uint64_t value = State;
        value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
        value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
        return value ^ (value >> 31);
    }

private:
    uint64_t State;
};

BlockPicture DrawPicture(Draws& draws)
{
    BlockPicture picture;
    picture.Columns = static_cast<int>(kMinBlocks + draws.Next() % kBlockChoices);
    picture.Rows = static_cast<int>(kMinBlocks + draws.Next() % kBlockChoices);
    for (int i = 0; i < picture.Columns * picture.Rows; ++i)
        picture.Colours.push_back(static_cast<uint32_t>(draws.Next() & 0xFFFFFF));
    return picture;
}

} // namespace

int PictureMaker::Find(const std::string& host, const std::string& path, MarketPage& page) const
{
    const Format format = FormatOf(path);
    if (format == Format::None)
        return 0;
    Draws draws(Seed, host + path);
    const BlockPicture picture = DrawPicture(draws);
    page.Status = 200;
    page.ContentType = format == Format::Jpeg ? "image/jpeg" : "image/png";
    page.Body = format == Format::Jpeg ? JpegWriter::Write(picture) : PngWriter::Write(picture);
    return 1;
}
