#pragma once

#include <string>

// One answer of the simulator before it is put on the wire: status, content type and the bytes
// of the body exactly as they are sent (GBK for pages).
struct MarketPage
{
    int Status = 200;
    std::string ContentType;
    std::string Body;
};
