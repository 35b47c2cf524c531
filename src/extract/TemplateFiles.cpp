#include "TemplateFiles.h"

#include "TemplateCaches.h"
#include "platform/ByteFile.h"

namespace {

// The category id comes from page text: it may name one file in the folder and nothing else.
std::string SafeNameComponent(const std::string& categoryId)
{
    std::string name;
    for (const char c : categoryId) {
        if (c != '/' && c != '\\' && c != '\0')
            name += c;
    }
    return name;
}

int ReadWholeFile(const std::string& path, std::string& text)
{
    std::string content;
    if (!ByteFile::ReadAll(path, content))
        return 0;
    text.swap(content);
    return 1;
}

// An empty id never counts as cached: it is what a cache holds before any file or after a
// missing brand file, and must not let an item without a category reuse another one's file.
bool IsCached(const std::string& cachedId, const std::string& categoryId)
{
    return !cachedId.empty() && cachedId == categoryId;
}

} // namespace

int TemplateFiles::LoadTemplate(TemplateCaches& caches, const std::string& categoryId)
{
    if (IsCached(caches.TemplateCacheId, categoryId))
        return 1;
    if (!ReadWholeFile(TemplatePath(caches.Folder, categoryId), caches.TemplateText))
        return 0;
    caches.TemplateCacheId = categoryId;
    return 1;
}

int TemplateFiles::LoadBrandFile(TemplateCaches& caches, const std::string& categoryId)
{
    if (IsCached(caches.BrandCacheId, categoryId))
        return 1;
    if (!ReadWholeFile(BrandPath(caches.Folder, categoryId), caches.BrandText))
        return 0;
    caches.CustomBrand.clear();
    caches.BrandCacheId = categoryId;
    return 1;
}

int TemplateFiles::HasTemplateFile(const std::string& folder, const std::string& categoryId)
{
    return ByteFile::IsReadable(TemplatePath(folder, categoryId));
}

std::string TemplateFiles::TemplatePath(const std::string& folder, const std::string& categoryId)
{
    return folder + SafeNameComponent(categoryId) + ".txt";
}

std::string TemplateFiles::BrandPath(const std::string& folder, const std::string& categoryId)
{
    return folder + SafeNameComponent(categoryId) + "pin.txt";
}
