#pragma once

#include <string>
#include <vector>

// A readable description of one category, from which its template and brand files are made.
// UTF-8 text, one statement per line; "#" starts a comment line, blank lines are ignored:
//
//   category 50010850          the category id (names the files)
//   typed 型号 20879           a property typed by the seller: name, property id
//   listed 材质 20021          a property chosen from a list: name, property id
//   value 3323086 棉           a value of the listed property above: value id, name
//   property 122216347         the values after it belong to this property id
//   brand-keyword 品牌         free brands: attribute names holding a keyword are typed brands
//   brand 30111 Apple          listed brands: brand value id, brand name
//
// A category has free brands, listed brands or neither (then it has no brand file, and brands
// are typed as they stand on the page).
class CategoryDescription
{
public:
    struct Value
    {
        std::string PropertyId; // from a "property" line: governs this value and the next ones
        std::string ValueId;
        std::string Name;
    };
    struct Property
    {
        std::string Name;
        std::string PropertyId;
        bool Typed = false;
        std::vector<Value> Values;
    };
    struct Brand
    {
        std::string ValueId;
        std::string Name;
    };

    std::string CategoryId;
    std::vector<Property> Properties;
    std::vector<std::string> BrandKeywords;
    std::vector<Brand> Brands;

    // Reads a description. Returns 1, or 0 with error telling the line and what is wrong.
    int Parse(const std::string& text, std::string& error);

private:
    std::string ParseLine(const std::string& keyword, const std::string& rest);
    std::string AddValue(const std::string& rest);
    std::string StartPropertyRun(const std::string& rest);

    std::string m_nextPropertyId; // from a "property" line, for the next value
};
