// make-template: makes the category template and brand files from readable descriptions.
//   make-template [--out FOLDER] DESCRIPTION...
// Writes FOLDER/<category id>.txt and, when the category has brands, FOLDER/<category id>pin.txt
// (FOLDER defaults to "moban/").

#include "CategoryDescription.h"
#include "TemplateMaker.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Returns 0 when the file cannot be opened. Binary mode passes the bytes on unchanged, and Parse
// trims the carriage returns of Windows line ends itself.
int ReadFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return 0;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return 1;
}

int MakeOne(const std::string& path, const std::string& folder)
{
    std::string text;
    if (!ReadFile(path, text)) {
        std::fprintf(stderr, "make-template: cannot read %s\n", path.c_str());
        return 0;
    }
    CategoryDescription description;
    std::string error;
    // Parse runs first and stops the chain when it fails, so a faulty description writes no files.
    // Either step fills error for the message below.
    if (!description.Parse(text, error) ||
        !TemplateMaker().WriteFiles(description, folder, error)) {
        std::fprintf(stderr, "make-template: %s: %s\n", path.c_str(), error.c_str());
        return 0;
    }
    std::printf("%s -> %s%s.txt\n", path.c_str(), folder.c_str(), description.CategoryId.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder = "moban/";
    std::vector<std::string> descriptions;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // The bound test keeps argv[++i] on a real argument. When --out is repeated, the last
        // folder counts, and it applies to all descriptions wherever it stands.
        if (word == "--out" && i + 1 < argc)
            folder = argv[++i];
        else
            descriptions.push_back(word);
    }
    if (descriptions.empty()) {
        std::fprintf(stderr, "usage: make-template [--out FOLDER] DESCRIPTION...\n");
        return 2;
    }
    // MakeOne prints folder and id with nothing between them, so "out" has to become "out/".
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    int failed = 0;
    // A failed description does not stop the ones after it. The exit code is 1 if at least one
    // failed, while 2 is kept for a call without descriptions.
    for (const auto& path : descriptions)
        failed += MakeOne(path, folder) ? 0 : 1;
    return failed == 0 ? 0 : 1;
}
