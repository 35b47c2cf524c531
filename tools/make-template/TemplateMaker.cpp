/*
 * Turns a parsed description into the text of its template and brand files and writes them to
 * disk. WriteFiles creates the folder, writes the template, then writes the brand file or removes
 * it when there are no brands. Both texts are put together in UTF-8 and converted to GBK in one
 * step at the end. Failures travel back as 0 with a message in error.
 */
#include "TemplateMaker.h"

#include "CategoryDescription.h"
#include "extract/TemplateFiles.h"
#include "extract/ValueIdCipher.h"
#include "platform/CodePage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// A property 材质 with id 20021 and one value 棉 gives "材质,20021#*", the scrambled id, then "*#棉,".
// If that value starts a run for 122216347, "122216347#*" stands before the scrambled id. The
// caller adds the quotes.
std::string ListedEntry(const CategoryDescription::Property& property, int& valueCount)
{
    std::string entry = property.Name + "," + property.PropertyId + "#*";
    for (const auto& value : property.Values) {
        if (!value.PropertyId.empty())
            entry += value.PropertyId + "#*";
        // Rows take turns, so neighbouring values are scrambled differently.
        const int row = valueCount++ % ValueIdCipher::RowCount;
        entry += ValueIdCipher::ScrambleValueId(value.ValueId, row) + "*#" + value.Name + ",";
    }
    return entry;
}

int WriteFile(const std::string& path, const std::string& bytes, std::string& error)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // A failed open shows up here as a failed write. Flushing brings out errors of buffered bytes
    // while they can still be reported, since the destructor would drop them.
    if (!(file << bytes) || !file.flush()) {
        error = "cannot write " + path;
        return 0;
    }
    return 1;
}

// A seller's first template goes into a "moban/" that is not there yet.
int EnsureFolder(const std::string& folder, std::string& error)
{
    std::error_code failure;
    std::filesystem::create_directories(std::filesystem::path(folder), failure);
    // The error code is tested rather than the returned bool, which is also false when the folder
    // already exists.
    if (failure) {
        error = "cannot create folder " + folder;
        return 0;
    }
    return 1;
}

} // namespace

std::string TemplateMaker::MakeTemplateText(const CategoryDescription& description) const
{
    std::string text;
    // Counts across the whole template, so a listed property continues with the row after the last
    // value of the one before it.
    int valueCount = 0;
    for (const auto& property : description.Properties) {
        if (!text.empty())
            text += ",";
        text += "\"";
        text += property.Typed ? property.Name + ",##" + property.PropertyId
                               : ListedEntry(property, valueCount);
        text += "\"";
    }
    return CodePage::Utf8ToGbk(text);
}

std::string TemplateMaker::MakeBrandText(const CategoryDescription& description) const
{
    std::string text;
    if (!description.BrandKeywords.empty()) {
        text = "**";
        for (const auto& keyword : description.BrandKeywords)
            text += keyword + "&";
    } else if (!description.Brands.empty()) {
        // The leading byte of a listed-brand file; a comma keeps every item after a comma.
        text = ",";
        for (const auto& brand : description.Brands)
            text += brand.ValueId + "*#" + brand.Name + ",";
    }
    return CodePage::Utf8ToGbk(text);
}

int TemplateMaker::WriteFiles(const CategoryDescription& description, const std::string& folder,
                              std::string& error) const
{
    const std::string& id = description.CategoryId;
    // The order matters: the folder must exist before the template is opened, and a failure here
    // leaves the brand file untouched.
    if (!EnsureFolder(folder, error) ||
        !WriteFile(TemplateFiles::TemplatePath(folder, id), MakeTemplateText(description), error))
        return 0;
    const std::string brands = MakeBrandText(description);
    if (brands.empty()) {
        // A brand file left from an earlier description would outlive the brands.
        std::remove(TemplateFiles::BrandPath(folder, id).c_str());
        return 1;
    }
    return WriteFile(TemplateFiles::BrandPath(folder, id), brands, error);
}
