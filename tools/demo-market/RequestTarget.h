#pragma once

#include <string>
#include <utility>
#include <vector>

// Where a request goes, whichever way it reached the simulator: as a proxy (absolute-form target
// "http://item.taobao.com/item.htm?id=1", routed by the target's host) or directly (origin-form
// target "/item.htm?id=1", routed by the Host header). Query parameters whose key starts with
// "demo-" steer the simulator itself; they are taken out of the query before routing.
class RequestTarget
{
public:
    static RequestTarget Parse(const std::string& target, const std::string& hostHeader);

    const std::string& Host() const { return HostName; }
    const std::string& Path() const { return PathPart; }
    // The query without the "demo-" parameters and without the '?'; empty when none is left.
    const std::string& Query() const { return QueryPart; }
    std::string PathAndQuery() const;

    // The value of the first query parameter with that key ("" when absent); "demo-" keys too.
    std::string Param(const std::string& key) const;

    void SetHost(const std::string& host) { HostName = host; }

private:
    void SplitQuery(const std::string& query);

    std::string HostName;
    std::string PathPart;
    std::string QueryPart;
    std::vector<std::pair<std::string, std::string>> Params;
};
