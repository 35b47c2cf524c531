#include "AttributeBlockCutter.h"

std::string AttributeBlockCutter::CutMarketAttributeBlock(const std::string&) const
{
    return {};
}

std::string AttributeBlockCutter::CutMallAttributeBlock(const std::string&,
                                                        const std::string&) const
{
    return {};
}

bool AttributeBlockCutter::IsMallAddress(const std::string& address)
{
    return address.find("tmall") != std::string::npos;
}
