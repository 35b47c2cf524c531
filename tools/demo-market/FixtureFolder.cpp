/*
 * Answers an address from a file on disk. Find lets FileNameFor turn host and target into a file
 * name, reads the bytes with ReadWholeFile and types them with ContentTypeOf. An empty file name
 * means the address was refused and counts the same as a missing file. The page is changed only
 * when a fixture is found, so after a 0 it still holds what the caller put there.
 */
#include "FixtureFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

const char kHtmlType[] = "text/html; charset=gbk";

// A file or host name component that cannot climb out of the fixture folder.
bool IsPlainComponent(const std::string& component)
{
    // A backslash separates folders on Windows, and a zero byte would end the name early wherever
    // it is passed on as a C string.
    return component != "." && component != ".." && component.find('\\') == std::string::npos &&
           component.find('\0') == std::string::npos;
}

bool IsPlainRelativePath(const std::string& path)
{
    // The query is split at slashes along with the path, so "a.htm?u=/../b" is refused too.
    std::istringstream components(path);
    std::string component;
    while (std::getline(components, component, '/')) {
        if (!IsPlainComponent(component))
            return false;
    }
    return true;
}

int ReadWholeFile(const std::string& fileName, std::string& bytes)
{
    std::error_code error;
    // With an error_code the check answers false instead of throwing, and folders are turned away
    // before an attempt to open them.
    if (!std::filesystem::is_regular_file(fileName, error))
        return 0;
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return 0;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return 1;
}

std::string TrimmedLine(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::string();
    // From " \r\nimage/png \r\nmore" only "image/png" is left: blank lines in front are skipped
    // and later lines ignored.
    const size_t end = text.find_first_of("\r\n", begin);
    const std::string line = text.substr(begin, end - begin);
    return line.substr(0, line.find_last_not_of(" \t") + 1);
}

// The extension of the file name's path part: "item.htm?id=5" has ".htm".
std::string ExtensionOf(const std::string& fileName)
{
    const std::string name = std::filesystem::path(fileName).filename().string();
    // The query goes first, so that the last dot of "a.js?v=1.2" is the one in ".js".
    const std::string stem = name.substr(0, name.find('?'));
    const size_t dot = stem.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    std::string extension = stem.substr(dot);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool LooksLikeHtml(const std::string& body)
{
    const size_t first = body.find_first_not_of(" \t\r\n");
    return first != std::string::npos && body[first] == '<';
}

std::string TypeOfExtension(const std::string& extension)
{
    static const std::pair<const char*, const char*> kTypes[] = {
        {".html", kHtmlType},
        {".htm", kHtmlType},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".png", "image/png"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".bmp", "image/bmp"},
        {".ico", "image/x-icon"},
        {".css", "text/css; charset=gbk"},
        {".js", "application/javascript; charset=gbk"},
        {".txt", "text/plain; charset=gbk"},
        {".json", "application/json"},
    };
    for (const auto& type : kTypes) {
        if (extension == type.first)
            return type.second;
    }
    return std::string();
}

std::string ContentTypeOf(const std::string& fileName, const std::string& body)
{
    std::string sidecar;
    // A sidecar with text in it wins over the extension; a blank one counts as absent.
    if (ReadWholeFile(fileName + ".type", sidecar) && !TrimmedLine(sidecar).empty())
        return TrimmedLine(sidecar);
    const std::string extension = ExtensionOf(fileName);
    const std::string type = TypeOfExtension(extension);
    if (!type.empty())
        return type;
    // Only a name without an extension is judged by its content: "data.xyz" stays an octet stream
    // even when it begins with "<".
    if (extension.empty() && LooksLikeHtml(body))
        return kHtmlType;
    return "application/octet-stream";
}

} // namespace

int FixtureFolder::Find(const std::string& host, const std::string& pathAndQuery,
                        MarketPage& page) const
{
    const std::string fileName = FileNameFor(host, pathAndQuery);
    if (fileName.empty() || !ReadWholeFile(fileName, page.Body))
        return 0;
    page.Status = 200;
    page.ContentType = ContentTypeOf(fileName, page.Body);
    return 1;
}

std::string FixtureFolder::FileNameFor(const std::string& host,
                                       const std::string& pathAndQuery) const
{
    if (Root.empty() || host.empty() || host.find('/') != std::string::npos ||
        !IsPlainComponent(host) || pathAndQuery.empty() || pathAndQuery[0] != '/')
        return std::string();
    // The part before the first "?" alone decides about index.html: "/shop/?p=2" becomes
    // "shop/index.html?p=2" in the host's folder.
    const size_t question = pathAndQuery.find('?');
    std::string path = pathAndQuery.substr(0, question);
    if (path.back() == '/')
        path += "index.html";
    const std::string relative =
        path.substr(1) + (question == std::string::npos ? "" : pathAndQuery.substr(question));
    if (!IsPlainRelativePath(relative))
        return std::string();
    return Root + "/" + host + "/" + relative;
}
