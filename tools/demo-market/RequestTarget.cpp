/*
 * Splits a request's target into host, path and query, and keeps the query in two forms: Params
 * holds every field, while QueryPart is rebuilt from those not meant for the simulator. Routing
 * can thus use the cleaned address while Param still finds the steering values. Nothing is
 * percent-decoded here, so keys and values are compared and returned as they were sent.
 */
#include "RequestTarget.h"

#include <algorithm>
#include <cctype>

namespace {

const char kDemoPrefix[] = "demo-";

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "user@host:port" -> "host"; "[::1]:port" keeps its brackets.
std::string HostOfAuthority(const std::string& authority)
{
    // Without an '@', rfind gives npos and adding 1 wraps to 0, which keeps the whole text.
    std::string host = authority.substr(authority.rfind('@') + 1);
    const size_t bracket = host.rfind(']');
    const size_t colon = host.rfind(':');
    // A colon before the bracket is part of the address: "[::1]" stays whole, while "[::1]:80"
    // loses ":80".
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket))
        host.erase(colon);
    return LowerCase(host);
}

// Length of "http://" or "https://" at the start of target, 0 for an origin-form target.
size_t SchemeLength(const std::string& target)
{
    // Eight characters cover the longer prefix; lower case because schemes may be written either
    // way.
    const std::string head = LowerCase(target.substr(0, 8));
    if (head.compare(0, 7, "http://") == 0)
        return 7;
    if (head.compare(0, 8, "https://") == 0)
        return 8;
    return 0;
}

} // namespace

RequestTarget RequestTarget::Parse(const std::string& target, const std::string& hostHeader)
{
    RequestTarget result;
    std::string rest = target.substr(0, target.find('#'));
    const size_t scheme = SchemeLength(rest);
    if (scheme > 0) {
        const size_t end = rest.find_first_of("/?", scheme);
        result.HostName = HostOfAuthority(rest.substr(scheme, end - scheme));
        rest = end == std::string::npos ? std::string() : rest.substr(end);
    } else {
        result.HostName = HostOfAuthority(hostHeader);
    }
    const size_t question = rest.find('?');
    result.PathPart = rest.substr(0, question);
    if (result.PathPart.empty() || result.PathPart[0] != '/')
        result.PathPart.insert(0, "/");
    if (question != std::string::npos)
        result.SplitQuery(rest.substr(question + 1));
    return result;
}

void RequestTarget::SplitQuery(const std::string& query)
{
    // The remaining fields keep their order and spelling: a fixture's file name holds the query
    // exactly as the page under test asks for it.
    std::vector<std::string> kept;
    size_t start = 0;
    // The <= lets an empty last field through, so "a=1&" is rebuilt unchanged. An empty query
    // yields one empty field and an empty QueryPart.
    while (start <= query.size()) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string field = query.substr(start, end - start);
        start = end + 1;
        const size_t equals = field.find('=');
        const std::string key = field.substr(0, equals);
        // Only the first '=' separates, so "u=a=b" has the value "a=b".
        Params.emplace_back(key, equals == std::string::npos ? "" : field.substr(equals + 1));
        // The size includes the closing zero, hence the - 1. "id=1&demo-ms=50&x=2" leaves
        // "id=1&x=2", while Param("demo-ms") still gives "50".
        if (key.compare(0, sizeof kDemoPrefix - 1, kDemoPrefix) != 0)
            kept.push_back(field);
    }
    for (size_t i = 0; i < kept.size(); ++i)
        QueryPart += (i == 0 ? "" : "&") + kept[i];
}

std::string RequestTarget::PathAndQuery() const
{
    return QueryPart.empty() ? PathPart : PathPart + "?" + QueryPart;
}

std::string RequestTarget::Param(const std::string& key) const
{
    for (const auto& param : Params) {
        if (param.first == key)
            return param.second;
    }
    return std::string();
}
