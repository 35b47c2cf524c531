#pragma once

#include "../support/TempFolder.h"

#include "CategoryDescription.h"
#include "TemplateMaker.h"
#include "extract/TemplateCaches.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>

// A temporary "moban/" folder filled by make-template from category descriptions.
class TemplateFolder
{
public:
    // Makes the files of a description (UTF-8 text, as make-template reads it).
    void Add(const std::string& description)
    {
        CategoryDescription category;
        std::string error;
        ASSERT_EQ(category.Parse(description, error), 1) << error;
        ASSERT_EQ(TemplateMaker().WriteFiles(category, Folder(), error), 1) << error;
    }

    std::string Folder() const { return m_folder.Path().string() + "/"; }

    TemplateCaches MakeCaches() const
    {
        TemplateCaches caches;
        caches.Folder = Folder();
        return caches;
    }

private:
    TempFolder m_folder;
};

inline std::string G(const std::string& utf8)
{
    return CodePage::Utf8ToGbk(utf8);
}
