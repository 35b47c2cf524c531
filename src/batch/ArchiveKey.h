#pragma once

#include <string>

struct MarketSettings;

// What a history list entry keeps of an archived item: its archive id, and after an "&" the path
// of its small picture on the picture servers ("<server number>/<file>", without ".jpg"), when
// the list showed one. The id names the archived item page, the path the item's main picture.
struct ArchiveKey
{
    std::string Id;
    std::string PicturePath; // empty: the list showed no picture

    // The key is split at its first "&" when that is not its first character; otherwise it is
    // all id.
    static ArchiveKey Split(const std::string& key);

    // What goes before an archived item's id in its address; the history list's links lose it
    // (and their ".jhtml") to become archive keys.
    static std::string ItemPrefix(const MarketSettings& market);
    // An archive id is decimal digits, nothing else: a list names no other page of the archive
    // host with it.
    bool HasArchiveId() const;

    // The archived item page: the archive host, "/auction/item_detail-0dbh-", the id, ".jhtml".
    // Empty when the key holds no archive id.
    std::string ItemAddress(const MarketSettings& market) const;

    // The main picture's address on its picture server ("/bao/uploaded/i", the path, ".jpg") and
    // the name it is stored under (the path after its first "/", with ".jpg", every "/" taken
    // out). False, with the name but no address, when the path names no picture server by number
    // or no file: a list file names no other host.
    bool Picture(const MarketSettings& market, std::string& address, std::string& name) const;
};
