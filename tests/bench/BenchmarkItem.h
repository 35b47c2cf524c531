#pragma once

#include <string>

// A realistic item of one category, made in memory: an item page of about 300 KB of GBK text, a
// category template of about 300 entries (about 200 KB) and a listed-brand file of about 500 KB.
struct BenchmarkItem
{
    std::string CategoryId{"50010850"};
    std::string TemplateText;     // GBK
    std::string BrandText;        // GBK
    std::string PageWithBlock;    // with an attribute list and a description placeholder
    std::string PageWithoutBlock; // the same page without its attribute section

    static BenchmarkItem Make();
};
