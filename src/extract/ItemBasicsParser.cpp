#include "ItemBasicsParser.h"

#include "ItemRecord.h"

std::string ItemBasicsParser::GetRawTitle(const ItemRecord&, const MarketSettings&) const
{
    return {};
}

std::string ItemBasicsParser::GetTitle(const ItemRecord&, const PublishSettings&,
                                       const MarketSettings&) const
{
    return {};
}

void ItemBasicsParser::ApplyNamingRule(const PublishSettings&, const std::string& titleIn,
                                       std::string& titleOut) const
{
    titleOut = titleIn;
}

int ItemBasicsParser::ExtractPriceAndCategory(ItemRecord&) const
{
    return 0;
}

int ItemBasicsParser::ExtractArchivedFields(ItemRecord&,
                                            const std::function<void(ItemRecord&)>&) const
{
    return 0;
}

std::string ItemBasicsParser::GetPrice(const ItemRecord&) const
{
    return {};
}

int ItemBasicsParser::GetMainPictureUrl(const std::string&, std::string&) const
{
    return 0;
}

int ItemBasicsParser::GetMainPictureName(const std::string&, std::string&, std::string&) const
{
    return 0;
}
