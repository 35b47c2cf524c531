#pragma once

#include <string>

// The category template and brand files last read, kept across items and replaced when the
// category changes. One instance is owned by the main frame and handed to the parser.
struct TemplateCaches
{
    // Where "<category id>.txt" and "<category id>pin.txt" live.
    std::string Folder{"moban/"};

    std::string TemplateCacheId; // category of TemplateText
    std::string TemplateText;
    std::string BrandCacheId; // category of BrandText; empty after a missing brand file
    std::string BrandText;
    // The brand typed by hand when the category has no brand file; kept until a brand file is read.
    std::string CustomBrand;
};
