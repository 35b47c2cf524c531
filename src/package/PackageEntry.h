#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BannedWords;
class PackageLayout;
struct PackageLine;

// What can be wrong with a row of the data package, as flags of PackageEntry::Problems.
namespace PackageProblem {

enum : unsigned
{
    NoMainPicture = 1u << 0,      // the row names no main picture (":0:0:;")
    MainPictureMissing = 1u << 1, // its ".tbi" is not in the package's picture folder
    NoAttributes = 1u << 2,       // nothing but sale properties: the category had no template
    DescriptionPicturesMissing = 1u << 3, // a local description picture is not on disk
    NotWhole = 1u << 4,                   // not 41 fields, or cut short without its line end
    DuplicateTitle = 1u << 5,             // another row of the package has the same title
    NoCategory = 1u << 6,                 // its category field is empty or not a number
    TitleTooLong = 1u << 7,               // more bytes in GBK than the listing tool takes
    BannedWord = 1u << 8,                 // the title holds a word of the banned list
};

// The problems as short words separated by commas ("no-main-picture,duplicate-title"); empty
// when there is none.
std::string Words(unsigned problems);
// The problems as the window names them, GBK, separated by commas.
std::string Texts(unsigned problems);

} // namespace PackageProblem

// One row of the data package as a seller looks at it: where it stands, what it shows and what is
// wrong with it. Texts are GBK; paths are in the platform's encoding.
struct PackageEntry
{
    // A description written by a stranger may name any number of local files; no item shows more.
    static constexpr std::size_t MaxDescriptionPictures = 300;
    // The listing tool takes a title of at most 30 Chinese characters.
    static constexpr std::size_t MaxTitleBytes = 60;

    std::string File;      // "1.csv"
    int Row{0};            // 1 for the file's first row
    std::int64_t Begin{0}; // its bytes in the file: [Begin, End)
    std::int64_t End{0};
    std::size_t Digest{0}; // of its text: a row written anew in its place differs in it
    std::string Title;
    std::string Price;
    std::string Category;
    std::string Location;    // province and city
    std::string MainPicture; // the ".tbi" it names; empty when it names none
    std::vector<std::string>
        DescriptionPictures; // the local pictures its description shows, each once
    std::string BannedWord;  // the word of the banned list its title holds; empty for none
    unsigned Problems{0};

    // Reads the row that line holds, the row-th of the package file, looks for its pictures on
    // disk and for the banned words in its title. DuplicateTitle is for the whole package to say.
    static PackageEntry Read(const PackageLayout& layout, const std::string& file, int row,
                             const PackageLine& line, const BannedWords& banned);
};
