/*
 * Walks a description for picture addresses, keeping an extension index and a text position
 * between calls. FindNext looks for the next extension, cuts the address backwards from its end
 * and fills in the picture. TargetPath gives a free disk path, and PointAtLocalCopy swaps the
 * address for the local one and moves the position behind it. That position is an offset into the
 * text, so between calls the description may change only through PointAtLocalCopy.
 */
#include "DescriptionPictureScan.h"

#include "extract/MarkerSearch.h"
#include "platform/CodePage.h"
#include "platform/SafeFileName.h"

#include <filesystem>

namespace {

constexpr std::string_view LocalScheme = "file:///";
// How far past a passed-over or replaced address the next search begins.
constexpr long SkipAfterAddress = 5;

long Length(std::string_view text)
{
    return static_cast<long>(text.size());
}

} // namespace

std::string DescriptionPicture::ShownName() const
{
    std::string name = Name;
    MarkerSearch::ReplaceAll(name, "\\", "/");
    return name;
}

int DescriptionPictureScan::FindNext(const std::string& description, DescriptionPicture& picture)
{
    while (m_extensionIndex < static_cast<int>(PictureExtensions.size())) {
        const std::string_view extension = PictureExtensions[m_extensionIndex];
        const long found = MarkerSearch::Find(description, extension, m_scanPosition + 1);
        if (found < 0) {
            ++m_extensionIndex;
            m_scanPosition = 0;
            continue;
        }
        m_scanPosition = found + Length(extension);
        // An extension followed by "_" is the middle of a thumbnail name: the real end is later.
        if (m_scanPosition < Length(description) && description[m_scanPosition] == '_')
            continue;
        const std::string candidate = CandidateEndingAt(description, m_scanPosition);
        if (IsPassedOver(candidate)) {
            m_scanPosition += Length(candidate) + SkipAfterAddress;
            continue;
        }
        picture.Address = candidate;
        const std::size_t slash = candidate.rfind('/');
        picture.Name = slash == std::string::npos ? candidate : candidate.substr(slash + 1);
        return 1;
    }
    return 0;
}

int DescriptionPictureScan::PointAtLocalCopy(std::string& description,
                                             const DescriptionPicture& picture,
                                             const std::string& localPath)
{
    // An empty address has length 0, so the counting loop below could not move forward.
    if (picture.Address.empty())
        return 0;
    int replaced = 0;
    for (long at = MarkerSearch::Find(description, picture.Address); at >= 0;
         at = MarkerSearch::Find(description, picture.Address, at + Length(picture.Address)))
        ++replaced;
    const std::string local = LocalFileAddress(localPath);
    MarkerSearch::ReplaceAll(description, picture.Address, local);
    // The replacement can change the text's length, so the position is worked out anew from the
    // local address.
    const long first = MarkerSearch::Find(description, local);
    if (first >= 0)
        m_scanPosition = first + Length(local) + SkipAfterAddress;
    return replaced;
}

// Creates nothing, so a picture must be stored before the same name is asked for again. "a.b.jpg"
// splits at its last dot and becomes "a.b(2).jpg" when taken.
std::string DescriptionPictureScan::TargetPath(const std::string& folder,
                                               const std::string& pictureName)
{
    const std::string name = SafeFileName::DiskName(pictureName);
    if (name.empty())
        return std::filesystem::path(folder).string();
    const std::size_t dot = name.rfind('.');
    const std::string stem = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code error;
    // Given an error code, exists() returns false on failure instead of throwing, which ends the
    // loop.
    for (int counter = 2; std::filesystem::exists(path, error); ++counter)
        path = std::filesystem::path(folder) /
               (stem + "(" + std::to_string(counter) + ")" + extension);
    return path.string();
}

std::string DescriptionPictureScan::LocalFileAddress(const std::string& diskPath)
{
    // An absolute POSIX path brings its own leading "/": three slashes in all, as on Windows.
    const std::string_view path = !diskPath.empty() && diskPath.front() == '/'
                                      ? std::string_view(diskPath).substr(1)
                                      : std::string_view(diskPath);
    return std::string(LocalScheme) + CodePage::Utf8ToGbk(path);
}

std::string DescriptionPictureScan::CandidateEndingAt(const std::string& description, long end)
{
    const long begin = end > AddressWindow ? end - AddressWindow : 0;
    const std::string window = MarkerSearch::Cut(description, begin, end);
    const std::size_t http = window.rfind("http");
    return window.substr(http == std::string::npos ? 0 : http);
}

// An "alt=" in the candidate means the extension ends a picture's alternative text, not its
// address.
bool DescriptionPictureScan::IsPassedOver(const std::string& candidate)
{
    return MarkerSearch::Contains(candidate, LocalScheme) ||
           MarkerSearch::Contains(candidate, "alt=") || MarkerSearch::Contains(candidate, "ALT=");
}
