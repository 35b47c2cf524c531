#pragma once

#include "PackageTestFiles.h"
#include "TempFolder.h"

#include "extract/PublishSettings.h"
#include "package/PackageLayout.h"
#include "package/PackageRowBuilder.h"
#include "platform/ByteFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A working folder whose data package a test fills with rows as the writer writes them.
inline const std::filesystem::path ShippedTemplate =
    std::filesystem::path(KELVO_SOURCE_DIR) / "res/moban.csv";

class PackageFolderTest : public testing::Test
{
protected:
    PackageLayout Layout() const { return PackageLayout(folder.Path().string()); }
    std::filesystem::path PackagePath(const std::string& file) const
    {
        return folder / "output" / file;
    }

    // An item as the download makes it: a stored main picture, an attribute beside its sale
    // property, and no description pictures.
    static ItemRowValues Item(const std::string& title)
    {
        ItemRowValues item;
        item.Title = PackageTestFiles::Gbk(title);
        item.CategoryId = "50010850";
        item.Location = PackageTestFiles::Gbk("浙江杭州市");
        item.Price = "128";
        item.Description = "<p>text</p>";
        item.PictureName = "a.jpg";
        item.PropertyIds = "20000:123;1627207:28320;";
        item.SkuString = "128.000000:5::1627207:28320;";
        return item;
    }

    // Appends the row the writer makes for the item, beginning the file as a copy of the template.
    std::string Append(const std::string& file, const ItemRowValues& item) const
    {
        const std::string row = PackageRowBuilder::BuildRow(item, settings);
        AppendRaw(file, CodePage::GbkToUtf16LeBytes(row));
        return CodePage::GbkToUtf16LeBytes(row);
    }

    void AppendRaw(const std::string& file, const std::string& bytes) const
    {
        std::filesystem::create_directories(folder / "output");
        if (!std::filesystem::exists(PackagePath(file)))
            std::filesystem::copy_file(ShippedTemplate, PackagePath(file));
        ASSERT_EQ(ByteFile::Append(PackagePath(file).string(), bytes, false),
                  ByteFile::AppendResult::Appended);
    }

    void StoreMainPicture(const std::string& packageNumber, const std::string& stem) const
    {
        std::filesystem::create_directories(folder / "output" / packageNumber);
        PackageTestFiles::WriteBytes(folder / "output" / packageNumber / (stem + ".tbi"),
                                     "picture");
    }

    // A description picture of an item folder in "image", and the description that shows it.
    std::string DescriptionPicture(const std::string& itemFolder, const std::string& name,
                                   bool stored = true) const
    {
        const std::filesystem::path path =
            std::filesystem::absolute(folder / "image" / itemFolder / name);
        if (stored) {
            std::filesystem::create_directories(path.parent_path());
            PackageTestFiles::WriteBytes(path, "picture");
        }
        return "<img src=\"file:///" + path.string().substr(1) + "\">";
    }

    TempFolder folder;
    PublishSettings settings;
};
