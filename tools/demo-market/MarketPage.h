#pragma once

#include <string>
#include <utility>
#include <vector>

// One answer of the simulator before it is put on the wire: status, content type, the headers a
// page needs besides them (a redirect's address, a login's cookie) and the bytes of the body
// exactly as they are sent (GBK for pages).
struct MarketPage
{
    int Status = 200;
    std::string ContentType;
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;
};
