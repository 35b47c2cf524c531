#pragma once

#include <string>

struct TemplateCaches;

// Reads the template file "<id>.txt" and the brand file "<id>pin.txt" of a category through
// their one-entry caches: a file is read only when the category differs from the cached one.
namespace TemplateFiles {

// Makes caches.TemplateText hold the category's template. Returns 1 when it does, 0 when the
// file cannot be read (the cache is left as it was).
int LoadTemplate(TemplateCaches& caches, const std::string& categoryId);
// Makes caches.BrandText hold the category's brand file, clearing CustomBrand when the file
// is read. Returns 1 when it does, 0 when the file cannot be read (the cache is left as it
// was).
int LoadBrandFile(TemplateCaches& caches, const std::string& categoryId);
// Returns 1 when the category has a template file.
int HasTemplateFile(const std::string& folder, const std::string& categoryId);

std::string TemplatePath(const std::string& folder, const std::string& categoryId);
std::string BrandPath(const std::string& folder, const std::string& categoryId);

} // namespace TemplateFiles
