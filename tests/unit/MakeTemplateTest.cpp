/*
 * Checks the path from a category description to the files made from it:
 * CategoryDescription::Parse reads the statements, and TemplateMaker turns the result into a
 * template text and a brand text, which WriteFiles stores as two files. Parse and WriteFiles
 * return 1 on success, and 0 with a message in the error string. The tests cover the exact form of
 * both texts, the messages for faulty input, the making of the output folder, and the agreement of
 * the shipped templates with their descriptions.
 */
#include "FileBytes.h"
#include "TemplateFolder.h"

#include "extract/CItemPageParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(MakeTemplateTest, EntriesAndBrandFilesHaveTheFormTheReadersExpect)
{
    // A "property" statement has an id but no name, and the values after it belong to it: 12 lands
    // behind 555, not behind 20021. In the expected text 11 is scrambled with 0 and 12 with 1, so
    // the second argument is not the same for every value.
    CategoryDescription description;
    std::string error;
    ASSERT_EQ(description.Parse("category 7\ntyped 型号 20879\nlisted 材质 20021\n"
                                "value 11 棉\nproperty 555\nvalue 12 麻\n"
                                "brand 123 X\n",
                                error),
              1)
        << error;
    const TemplateMaker maker;
    EXPECT_EQ(maker.MakeTemplateText(description),
              G("\"型号,##20879\",\"材质,20021#*" + ValueIdCipher::ScrambleValueId("11", 0) +
                "*#棉,555#*" + ValueIdCipher::ScrambleValueId("12", 1) + "*#麻,\""));
    EXPECT_EQ(maker.MakeBrandText(description), ",123*#X,");
    // Parse refuses a category with both listed brands and keywords, so the brands are cleared
    // before the keywords are set by hand. The two forms differ from the first byte: "," opens a
    // brand list, "**" a keyword list, in which & follows each keyword.
    description.Brands.clear();
    description.BrandKeywords = {"品牌", "x"};
    EXPECT_EQ(maker.MakeBrandText(description), G("**品牌&x&"));
}

TEST(MakeTemplateTest, DescriptionMistakesAreReportedWithTheirLine)
{
    // Messages about a single statement carry its line, counted from 1. A missing category and a
    // mix of brands and keywords concern the description as a whole, so those two have no line
    // number.
    const std::pair<const char*, const char*> cases[] = {
        {"typed a 1\n", "no category line"},
        {"category 1\ncategory 2\n", "line 2: a second category line"},
        {"category x\n", "line 1: the category id must be digits"},
        {"category 1\nvalue 3 a\n", "line 2: a value belongs after a listed property"},
        {"category 1\ntyped a 2\nvalue 3 b\n", "line 3: a value belongs after a listed property"},
        {"category 1\nlisted a,b 2\n", "line 2: property name must not hold ,"},
        {"category 1\nlisted a\n", "line 2: a property needs a name and an id"},
        {"category 1\nlisted a 2\nvalue x b\n", "line 3: value id must be digits"},
        {"category 1\nlisted a 2\nvalue 3 b\"c\n", "line 3: value must not hold \""},
        {"category 1\nbrand-keyword a&b\n", "line 2: brand keyword must not hold &"},
        {"category 1\nbrand 1 A\nbrand-keyword k\n",
         "a category has either brand keywords or listed brands"},
        {"category 1\nsize 3\n", "line 2: unknown statement \"size\""},
    };
    for (const auto& [text, message] : cases) {
        // A new description for each case keeps statements read before a mistake from reaching the
        // next case.
        CategoryDescription description;
        std::string error;
        EXPECT_EQ(description.Parse(text, error), 0) << text;
        EXPECT_EQ(error, message) << text;
    }
}

// A seller's first template: "moban/" does not exist yet in the folder the browser runs in.
TEST(MakeTemplateTest, OutputFolderIsMadeWhenMissingAndABlockedOneIsReported)
{
    CategoryDescription description;
    std::string error;
    ASSERT_EQ(description.Parse("category 7\ntyped 型号 20879\nbrand 123 X\n", error), 1) << error;
    const TemplateMaker maker;
    const TempFolder work;

    // Both "shop" and "moban" are missing, so more than one level has to be made. The closing
    // slash matters, because the file names are appended to this string directly.
    const std::string moban = (work / "shop/moban/").string();
    ASSERT_EQ(maker.WriteFiles(description, moban, error), 1) << error;
    EXPECT_EQ(FileBytes(moban + "7.txt"), maker.MakeTemplateText(description));
    EXPECT_EQ(FileBytes(moban + "7pin.txt"), maker.MakeBrandText(description));

    // A regular file stands where a parent folder is needed, so no folder can be made below it.
    // The temporary stream closes at the end of the statement.
    std::ofstream(work / "file") << "in the way";
    const std::string blocked = (work / "file/moban/").string();
    EXPECT_EQ(maker.WriteFiles(description, blocked, error), 0);
    EXPECT_EQ(error, "cannot create folder " + blocked);
}

TEST(MakeTemplateTest, ShippedTemplatesAreMadeFromTheShippedDescriptions)
{
    const fs::path source = KELVO_SOURCE_DIR;
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(source / "res/categories")) {
        CategoryDescription description;
        std::string error;
        ASSERT_EQ(description.Parse(FileBytes(entry.path()), error), 1) << error;
        const TemplateMaker maker;
        const fs::path moban = source / "res/moban";
        // The file name comes from the category id inside the description, not from the
        // description's own file name. The comparison is byte for byte, so a changed description
        // needs its template and brand file made again.
        EXPECT_EQ(FileBytes(moban / (description.CategoryId + ".txt")),
                  maker.MakeTemplateText(description))
            << entry.path();
        EXPECT_EQ(FileBytes(moban / (description.CategoryId + "pin.txt")),
                  maker.MakeBrandText(description))
            << entry.path();
        ++compared;
    }
    // Without this the test would pass on an empty categories folder, having compared nothing.
    EXPECT_GT(compared, 0);
}

} // namespace
