#pragma once

#include <string>
#include <vector>

// One record of a list file: a title and what the list keeps for the item (a shop item's address,
// an archived item's key).
struct ListRecord
{
    std::string Title;
    std::string Address;
};

// A list file of the working folder ("historylist2.txt", "historylist.txt"): records
// "title*#address@#" one after another, in GBK, without line breaks. Records are appended a page
// at a time with one write, so a list broken off by a crash loses at most its last page.
class ListFile
{
public:
    explicit ListFile(std::string path);

    bool Remove() const;
    // The whole file; a missing file is created empty.
    std::string Read() const;
    // Appends the records with one write. Returns false when they could not be written.
    bool Append(const std::vector<ListRecord>& records) const;

    // What the seller is told when a page's records could not be written to the list file named
    // name: the list on screen is then all there is of them.
    static std::string NotSavedText(const std::string& name);

    // The records as the file holds them; a separator inside a title or an address is taken out,
    // so every record reads back as one.
    static std::string Bytes(const std::vector<ListRecord>& records);
    // The records of a list file's bytes, in order. A record without its "*#" or "@#" ends the
    // walk: it is the torn end of a list.
    static std::vector<ListRecord> Records(const std::string& bytes);
    // Takes the separators of the records out of a title or an address that a page wrote, so that
    // a page cannot write records of its own: until none is left, as taking one out can join the
    // bytes around it into another ("**##").
    static void RemoveSeparators(std::string& text);
    // The whole file at path, or nothing; a file that cannot be opened is created empty.
    static std::string ReadOrCreate(const std::string& path);

private:
    std::string m_path;
};
