#pragma once

#include <string>

class CategoryDescription;

// Makes the template file "<id>.txt" and the brand file "<id>pin.txt" of a category, as GBK
// bytes, scrambling every value id.
class TemplateMaker
{
public:
    // Entries "name,##pid" and "name,pid#*stored*#value,…," in description order.
    std::string MakeTemplateText(const CategoryDescription& description) const;
    // "**" and keywords each ended by "&", or "," and "id*#name," items; empty when the category
    // has no brands.
    std::string MakeBrandText(const CategoryDescription& description) const;
    // Writes the files into folder, made first when it does not exist, removing a brand file
    // there when the category has no brands. Returns 1, or 0 with error.
    int WriteFiles(const CategoryDescription& description, const std::string& folder,
                   std::string& error) const;
};
