/*
 * Turns the text of a description into the members of CategoryDescription, line by line. Parse
 * trims and numbers the lines, and ParseLine picks the action by the first word, handing value and
 * property lines to AddValue and StartPropertyRun. Those two depend on the last element of
 * Properties, so the order of the lines carries meaning. Checks report through a returned string,
 * where empty means no problem, and the first problem ends the reading. Rules about the
 * description as a whole are tested after the last line.
 */
#include "CategoryDescription.h"

#include <sstream>

namespace {

bool IsDigits(const std::string& text)
{
    // The search also gives npos for an empty string, so emptiness has to be ruled out separately.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    // Without this return, substr would be called with npos and throw on blank text.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Splits "first rest of line" at the first run of blanks.
void SplitFirstWord(const std::string& line, std::string& first, std::string& rest)
{
    const auto end = line.find_first_of(" \t");
    first = line.substr(0, end);
    rest = end == std::string::npos ? std::string() : Trim(line.substr(end));
}

// Quotes, commas and the item markers would break the entry structure of the template file.
std::string CheckName(const std::string& name, const char* what)
{
    if (name.empty())
        return std::string(what) + " is missing";
    for (const char* forbidden : {"\"", ",", "*#", "#*", "##", "&"}) {
        if (name.find(forbidden) != std::string::npos)
            return std::string(what) + " must not hold " + forbidden;
    }
    return {};
}

// "id name" with a digits-only id.
std::string ParseIdAndName(const std::string& rest, std::string& id, std::string& name,
                           const char* what)
{
    SplitFirstWord(rest, id, name);
    if (!IsDigits(id))
        return std::string(what) + " id must be digits";
    return CheckName(name, what);
}

// "name id": a property name, then its digits-only id as the last word.
std::string ParseNameAndId(const std::string& rest, std::string& name, std::string& id)
{
    // Splitting at the last blank lets the name hold blanks itself: "Screen size 20879" gives the
    // name "Screen size" and the id "20879".
    const auto blank = rest.find_last_of(" \t");
    if (blank == std::string::npos)
        return "a property needs a name and an id";
    name = Trim(rest.substr(0, blank));
    id = rest.substr(blank + 1);
    if (!IsDigits(id))
        return "property id must be digits";
    return CheckName(name, "property name");
}

} // namespace

// Starts from a fresh object, so nothing from an earlier call remains. After a failure the members
// keep what was read before the bad line; use them only when the result is 1.
int CategoryDescription::Parse(const std::string& text, std::string& error)
{
    *this = CategoryDescription{};
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // file.
    for (int number = 1; std::getline(lines, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::string keyword;
        std::string rest;
        SplitFirstWord(line, keyword, rest);
        const std::string problem = ParseLine(keyword, rest);
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return 0;
        }
    }
    if (CategoryId.empty()) {
        error = "no category line";
        return 0;
    }
    // The two kinds of brand lines may come in any order, so the clash is looked for once
    // everything is read.
    if (!BrandKeywords.empty() && !Brands.empty()) {
        error = "a category has either brand keywords or listed brands";
        return 0;
    }
    return 1;
}

std::string CategoryDescription::ParseLine(const std::string& keyword, const std::string& rest)
{
    if (keyword == "category") {
        if (!CategoryId.empty())
            return "a second category line";
        if (!IsDigits(rest))
            return "the category id must be digits";
        CategoryId = rest;
        return {};
    }
    if (keyword == "typed" || keyword == "listed") {
        Property property;
        property.Typed = keyword == "typed";
        // Drops an id still waiting from the previous property, which would otherwise attach to
        // the first value of this one.
        m_nextPropertyId.clear();
        const std::string problem = ParseNameAndId(rest, property.Name, property.PropertyId);
        if (problem.empty())
            Properties.push_back(property);
        return problem;
    }
    if (keyword == "value")
        return AddValue(rest);
    if (keyword == "property")
        return StartPropertyRun(rest);
    if (keyword == "brand-keyword") {
        const std::string problem = CheckName(rest, "brand keyword");
        if (problem.empty())
            BrandKeywords.push_back(rest);
        return problem;
    }
    if (keyword == "brand") {
        Brand brand;
        const std::string problem = ParseIdAndName(rest, brand.ValueId, brand.Name, "brand");
        if (problem.empty())
            Brands.push_back(brand);
        return problem;
    }
    return "unknown statement \"" + keyword + "\"";
}

std::string CategoryDescription::AddValue(const std::string& rest)
{
    // The empty test must come first, because back() needs at least one element.
    if (Properties.empty() || Properties.back().Typed)
        return "a value belongs after a listed property";
    Value value;
    const std::string problem = ParseIdAndName(rest, value.ValueId, value.Name, "value");
    if (problem.empty()) {
        // Only the first value of a run carries the id. After "property 122216347", two values get
        // "122216347" and an empty PropertyId, and the second still belongs to the run by its
        // position.
        value.PropertyId = m_nextPropertyId;
        m_nextPropertyId.clear();
        Properties.back().Values.push_back(value);
    }
    return problem;
}

std::string CategoryDescription::StartPropertyRun(const std::string& rest)
{
    if (Properties.empty() || Properties.back().Typed)
        return "a property run belongs inside a listed property";
    if (!IsDigits(rest))
        return "property id must be digits";
    m_nextPropertyId = rest;
    return {};
}
