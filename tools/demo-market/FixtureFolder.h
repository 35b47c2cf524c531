#pragma once

#include "MarketPage.h"

#include <string>

// Pages that tests and tools bring along: the file DIR/<host>/<path> answers the address
// http://<host>/<path>. The query belongs to the file name, '?' included and nothing escaped
// ("DIR/item.taobao.com/item.htm?id=5"); a path that ends in '/' names "index.html" in that
// folder. The bytes are served as they are. Names that would leave DIR (a ".." component, a host
// that is not a plain name) are never looked up.
class FixtureFolder
{
public:
    explicit FixtureFolder(std::string root) : Root(std::move(root)) {}

    // 1 and the page when a fixture answers the address, 0 otherwise.
    // HTML pages are GBK unless a sidecar file "<name>.type" holds another type; other files
    // are typed by their extension.
    int Find(const std::string& host, const std::string& pathAndQuery, MarketPage& page) const;

private:
    std::string FileNameFor(const std::string& host, const std::string& pathAndQuery) const;

    std::string Root;
};
