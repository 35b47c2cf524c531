/*
 * Turns a saved item page into the values of a package row and prints them as tab-separated UTF-8
 * lines. One ItemRecord carries the state: it takes the page bytes and title first, then the
 * attribute block, price, category and picture name, and at last feeds the row collection, so the
 * steps have a fixed order. Wrong usage ends with 2 and an unreadable input file with 1, both
 * before a result is printed.
 */
#include "ExtractCommand.h"

#include "platform/CommandLine.h"

#include "extract/CItemPageParser.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"
#include "extract/PublishSettingsFile.h"
#include "package/PackageWriter.h"
#include "platform/ByteFile.h"
#include "platform/CodePage.h"

#include <cstdio>

namespace {

const char* const Usage =
    "usage: kelvo-cli extract PAGE [--url URL] [--text TEXTFILE] [--title TITLE]\n";

// Returns 1 on success and 0 on failure, the reverse of an exit status, so callers negate it and
// return their own 1.
int ReadBytes(const std::string& path, std::string& bytes)
{
    if (ByteFile::ReadAll(path, bytes))
        return 1;
    std::fprintf(stderr, "kelvo-cli: cannot read %s\n", path.c_str());
    return 0;
}

void PrintResult(const char* name, const std::string& gbkValue)
{
    // The converted string is a temporary that lives until the end of this statement, long enough
    // for printf to read its c_str().
    std::printf("%s\t%s\n", name, CodePage::GbkToUtf8(gbkValue).c_str());
}

// The attribute section as the download dialog cuts it for this kind of address.
std::string AttributeBlockOf(const std::string& address, const std::string& page,
                             const std::string& bodyText)
{
    // Only the mall cut takes the plain text; for other addresses a given --text file must still
    // be readable, but its text has no effect.
    if (AttributeBlockCutter::IsMallAddress(address))
        return CItemPageParser::CutMallAttributeBlock(page, bodyText);
    return CItemPageParser::CutMarketAttributeBlock(page);
}

} // namespace

int RunExtractCommand(const CommandLine& line)
{
    if (line.Positional().size() != 2) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const std::string address = line.Option("url").value_or("");
    ItemRecord record;
    std::string bodyText;
    if (!ReadBytes(line.Positional()[1], record.PageText))
        return 1;
    if (const auto textFile = line.Option("text")) {
        if (!ReadBytes(*textFile, bodyText))
            return 1;
    }
    // The command line is UTF-8 while the record holds GBK, so the title is converted before it
    // joins the page's bytes.
    record.TitleOverride = CodePage::Utf8ToGbk(line.Option("title").value_or(""));
    PublishSettings settings;
    LoadPublishSettings("set.txt", settings);
    const MarketSettings market = line.Settings();

    record.AttributeBlock = AttributeBlockOf(address, record.PageText, bodyText);
    CItemPageParser::ExtractPriceAndCategory(record);
    std::string pictureUrl;
    CItemPageParser::GetMainPictureName(record.PageText, pictureUrl, record.PictureName);
    PropertyState state;
    // The category id is read from the record here, so this call has to follow the extraction
    // calls above.
    const CollectedRowValues row = PackageWriter::CollectRowValues(
        PackageWriter::LiveItems, {record, settings, market, state}, record.CategoryId);
    // The row's values, prices after the seller's markup, as a download writes them.
    const ItemRowValues& values = row.Values;

    PrintResult("Title", values.Title);
    PrintResult("CategoryId", values.CategoryId);
    PrintResult("Price", values.Price);
    PrintResult("MainPictureUrl", pictureUrl);
    PrintResult("PictureName", record.PictureName);
    PrintResult("PropertyIds", values.PropertyIds);
    PrintResult("SkuString", values.SkuString);
    PrintResult("InputPropertyIds", values.InputPropertyIds);
    PrintResult("InputPropertyValues", values.InputPropertyValues);
    PrintResult("PropertyAliases", values.PropertyAliases);
    PrintResult("SkuTotal", row.SkuTotal);
    return 0;
}
