#pragma once

#include <string>
#include <vector>

// The marketplace hosts and the few other values the rules leave as settings. Built-in defaults,
// overridden key by key by an optional "market.ini" (key=value, one per line) in the current
// directory. Paths, query keys and page markers are fixed in code; only these values move.
struct MarketSettings
{
    std::string MarketDomain{"taobao.com"};              // market_domain
    std::string MallDomain{"tmall.com"};                 // mall_domain
    std::string ItemHost{"item.taobao.com"};             // item_host
    std::string MallItemHost{"detail.tmall.com"};        // mall_item_host
    std::string ShopSearchHost{"shopsearch.taobao.com"}; // shop_search_host
    std::string DescriptionHost{"dsc.taobaocdn.com"};    // description_host
    // Picture servers: "{n}" stands for the server number, written with two digits at least.
    std::string PictureHostPattern{"img{n}.taobaocdn.com"}; // picture_host_pattern
    std::string ArchiveHost{"upload.taobao.com"};           // archive_host
    std::string LoginHost{"login.taobao.com"};              // login_host
    std::string SearchHost{"s.taobao.com"};                 // search_host
    std::string HomeHost{"www.taobao.com"};                 // home_host
    std::string MemberHost{"i.taobao.com"};                 // member_host
    std::string SellerHost{"sell.taobao.com"};              // seller_host
    std::string TradeHost{"trade.taobao.com"};              // trade_host
    // The shop list file stores addresses with every SubstituteFrom replaced by SubstituteTo.
    std::string SubstituteFrom{"//"}; // list_substitute_from
    std::string SubstituteTo{"##"};   // list_substitute_to
    // "host:port" of the HTTP proxy every connection goes through; empty: connect directly.
    std::string Proxy; // proxy

    // What Load found wrong in the file (unknown keys, lines without "=", empty values), one
    // line each, for the executables to print; the values those lines named keep their earlier
    // value.
    std::vector<std::string> Warnings;

    // The picture server host for server number n ("1" gives "img01.…", "12" gives "img12.…").
    // A number of exactly one character gets a leading "0"; every "{n}" of the pattern is
    // replaced.
    std::string PictureHost(const std::string& serverNumber) const;

    // The marketplace's search for words (UTF-8): "http://" + search host + "/search?q=" and the
    // words as they are, which the browser encodes when it loads the address. Only the
    // characters that would end the query or change what it says are written encoded: "&" or
    // "#" would search only what comes before them, "+" would become a space, and "%" followed
    // by two digits a different character.
    std::string SearchAddress(const std::string& words) const;

    // Defaults, then "http_proxy" from the environment, then the file at path when it exists.
    // The file holds key=value lines; blank lines and lines starting with '#' are skipped, spaces
    // around key and value and a CR before the line end are dropped. Only whole lines are
    // comments: a value may hold '#' (the default substitution does). A proxy may be written
    // with a leading "http://" and a trailing path; only host:port is kept. An empty proxy
    // switches the environment's proxy off; an empty value for any other key is refused.
    static MarketSettings Load(const std::string& path = "market.ini");
};
