#pragma once

#include <array>
#include <string>
#include <string_view>

// A picture found in an item's description: its address and the file name it is stored under
// (the address after its last "/", as the page gives it).
struct DescriptionPicture
{
    std::string Address;
    std::string Name;

    // The name as a status text shows it.
    std::string ShownName() const;
};

// Walks an item's description for the addresses of its pictures, one at a time, so that each can
// be downloaded and the description pointed at the local copy. The pictures are taken extension
// by extension in the order of PictureExtensions (all ".jpg" first, in text order, then ".png"
// and so on); an address that already is a local "file:///" address is passed over. A new item
// starts a new scan.
class DescriptionPictureScan
{
public:
    static constexpr std::array<std::string_view, 10> PictureExtensions = {
        ".jpg", ".png", ".bmp", ".gif", ".jpeg", ".JPG", ".PNG", ".BMP", ".GIF", ".JPEG"};
    // How far back from the end of an extension the address may begin.
    static constexpr long AddressWindow = 300;

    // Finds the next picture after the scan position. Returns 1 with picture filled, or 0 when
    // every extension has been searched to the end.
    int FindNext(const std::string& description, DescriptionPicture& picture);

    // After the picture was stored at localPath: every occurrence of its address becomes the
    // local file address, and the scan goes on after the first of them. Returns the number of
    // occurrences replaced. (A picture that could not be stored is simply not reported here:
    // the next FindNext goes on after its address, which stays as it was.)
    int PointAtLocalCopy(std::string& description, const DescriptionPicture& picture,
                         const std::string& localPath);

    // Where a picture of the given name is stored inside the item's picture folder: under its
    // safe name, or, when the folder holds that name already (another address ending in the same
    // name), with a counter before the extension: "1(2).jpg", "1(3).jpg" …
    static std::string TargetPath(const std::string& folder, const std::string& pictureName);
    // "file:///" followed by the absolute disk path, as GBK text for the description.
    static std::string LocalFileAddress(const std::string& diskPath);

private:
    static std::string CandidateEndingAt(const std::string& description, long end);
    static bool IsPassedOver(const std::string& candidate);

    int m_extensionIndex{0};
    long m_scanPosition{0};
};
