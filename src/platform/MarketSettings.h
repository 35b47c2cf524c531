#pragma once

#include <string>

// The marketplace hosts and the few other values the rules leave as settings. Built-in defaults,
// overridden key by key by an optional "market.ini" (key=value, one per line) in the current
// directory. Paths, query keys and page markers are fixed in code; only these values move.
struct MarketSettings
{
    std::string MarketDomain{"taobao.com"};          // market_domain
    std::string MallDomain{"tmall.com"};             // mall_domain
    std::string ItemHost{"item.taobao.com"};         // item_host
    std::string ShopSearchHost{"shopsearch.taobao.com"}; // shop_search_host
    std::string DescriptionHost{"dsc.taobaocdn.com"}; // description_host
    // Picture servers: "{n}" stands for the server number, written with two digits at least.
    std::string PictureHostPattern{"img{n}.taobaocdn.com"}; // picture_host_pattern
    std::string ArchiveHost{"upload.taobao.com"};    // archive_host
    std::string LoginHost{"login.taobao.com"};       // login_host
    std::string SearchHost{"s.taobao.com"};          // search_host
    std::string HomeHost{"www.taobao.com"};          // home_host
    std::string MemberHost{"i.taobao.com"};          // member_host
    std::string SellerHost{"sell.taobao.com"};       // seller_host
    std::string TradeHost{"trade.taobao.com"};       // trade_host
    // The shop list file stores addresses with every SubstituteFrom replaced by SubstituteTo.
    std::string SubstituteFrom{"//"};                // list_substitute_from
    std::string SubstituteTo{"##"};                  // list_substitute_to
    // "host:port" of the HTTP proxy every connection goes through; empty: connect directly.
    std::string Proxy;                               // proxy

    // The picture server host for server number n ("1" gives "img01.…", "12" gives "img12.…").
    std::string PictureHost(const std::string& serverNumber) const;

    // Defaults, then "http_proxy" from the environment, then the file at path when it exists.
    static MarketSettings Load(const std::string& path = "market.ini");
};
