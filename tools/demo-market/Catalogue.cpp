/*
 * Turns a request's host and path into a finished page. Find compares the host with the configured
 * market hosts and hands over to a helper for that host, which checks path and parameters, looks
 * up the listing or shop and gives it to a page writer. GbkHtml then wraps the writer's text with
 * a status. The public page functions build the same pages without a request. These functions are
 * const, and what they look up was set up by the constructor.
 */
#include "Catalogue.h"

#include "GbkPage.h"
#include "PageHead.h"
#include "platform/CodePage.h"

#include <cstdlib>
#include <utility>

namespace {

// UTF-8 here, while the pages are GBK, so AwaitedMarkers converts it before handing it out. It has
// to stay the same text as the placeholder on the item page.
const char kDescriptionMarker[] = "描述加载中";
// Picture servers are numbered from 1; the host pattern writes the number with two digits.
constexpr int kPictureServers = 99;

// A positive decimal number, or 0 for anything else.
int PositiveNumber(const std::string& text)
{
    // Digits alone pass, so a sign, a space or a decimal point gives 0, while "007" gives 7. At
    // most nine digits are taken, which keeps the value at or below 999999999 and within an int
    // for atoi.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 9)
        return 0;
    return std::atoi(text.c_str());
}

// "/i<server>/<id>/desc.htm": 1 with the server and the id, 0 for any other path.
int ParseDescriptionPath(const std::string& path, std::string& server, int& id)
{
    const std::string file = ListingAddresses::kDescriptionFile;
    // The size test has to come first: it keeps the subtraction in the last compare from wrapping
    // below zero on a short path, and it leaves at least one character between "/i" and the file
    // name.
    if (path.size() <= file.size() + 2 || path.compare(0, 2, "/i") != 0 ||
        path.compare(path.size() - file.size(), file.size(), file) != 0)
        return 0;
    // A middle of "3/1001" splits into server "3" and id 1001. A second slash, as in "3/10/01",
    // ends up in the id text and makes it 0.
    const std::string middle = path.substr(2, path.size() - file.size() - 2);
    const size_t slash = middle.find('/');
    if (slash == std::string::npos)
        return 0;
    server = middle.substr(0, slash);
    id = PositiveNumber(middle.substr(slash + 1));
    // The server stays text because the caller compares it with the listing's server as text: "01"
    // passes here but does not equal "1". Both outputs may have been overwritten even when the
    // result is 0.
    return PositiveNumber(server) > 0 && id > 0;
}

} // namespace

// The writers are built from the members Market, Listings and Addresses, not from the moved-from
// parameter. Members are initialised in the order of their declaration, so those three must stay
// declared ahead of the ones that use them.
Catalogue::Catalogue(MarketSettings market, uint64_t seed, size_t pictureBytes, size_t pageBytes)
    : Market(std::move(market)), Listings(seed), Addresses(Market), ItemPages(Market, pageBytes),
      Descriptions(Market), Pictures(seed, pictureBytes), Shops(Market),
      ShopPages(Listings, Addresses), SearchPages(Listings, Addresses)
{
}

int Catalogue::Find(const RequestTarget& target, MarketPage& page) const
{
    // Other paths on the home host fall through to the tests below instead of failing here, so a
    // host that also has another role in the settings can still be served.
    if (target.Host() == Market.HomeHost && target.Path() == "/") {
        page = HomePage();
        return 1;
    }
    if (target.Host() == Market.ItemHost || target.Host() == Market.MallItemHost)
        return FindOnItemHost(target, target.Host() == Market.MallItemHost, page);
    if (target.Host() == Market.DescriptionHost)
        return FindOnDescriptionHost(target, page);
    if (target.Host() == Market.SearchHost) {
        if (target.Path() != kSearchPath)
            return 0;
        // The path alone decides whether the address is known; whatever q holds is answered with a
        // results page.
        page = SearchPage(SearchQuery::FromParam(target.Param("q")));
        return 1;
    }
    if (const DemoShop* shop = Shops.ShopOnHost(target.Host()))
        return FindOnShopHost(*shop, target, page);
    // Tested last, after the direct host comparisons, since a miss costs 99 built host names.
    if (IsPictureHost(target.Host()))
        return Pictures.Find(target.Host(), target.Path(), page);
    return 0;
}

int Catalogue::Listing(int id, bool mall, DemoListing& listing) const
{
    return Listings.Find(id, mall, listing);
}

int Catalogue::FindOnItemHost(const RequestTarget& target, bool mall, MarketPage& page) const
{
    DemoListing listing;
    // The item is looked up before the path is examined, so an unknown id gives 0 on either path.
    // A missing or malformed id is looked up as 0.
    if (!Listings.Find(PositiveNumber(target.Param("id")), mall, listing))
        return 0;
    if (target.Path() == ListingAddresses::kItemPath) {
        page = GbkHtml(200, ItemPages.ItemPage(listing));
        return 1;
    }
    if (target.Path() == ListingAddresses::kZoomPath) {
        page = ZoomPage(listing);
        return 1;
    }
    return 0;
}

int Catalogue::FindOnDescriptionHost(const RequestTarget& target, MarketPage& page) const
{
    std::string server;
    int id = 0;
    DemoListing listing;
    // Parsing must run first because it fills in the server and the id. The description host does
    // not tell marketplace from mall, hence FindAnywhere. An item whose server is "1" is not
    // answered under "/i2/".
    if (!ParseDescriptionPath(target.Path(), server, id) || !Listings.FindAnywhere(id, listing) ||
        listing.Description == DescriptionForm::None || listing.DescriptionServer != server)
        return 0;
    page = DescriptionPage(listing);
    return 1;
}

int Catalogue::FindOnShopHost(const DemoShop& shop, const RequestTarget& target,
                              MarketPage& page) const
{
    if (target.Path() == "/") {
        page = GbkHtml(200, ShopPages.ShopPage(shop));
        return 1;
    }
    if (ShopBook::IsCategoryPath(shop, target.Path())) {
        page = GbkHtml(200, ShopPages.CategoryPage(shop));
        return 1;
    }
    // The query selects the list, so a null result means that none of the shop's lists matches it.
    const DemoShopList* list = ShopBook::ListFor(shop, target);
    if (target.Path() != ShopBook::kListPath || !list)
        return 0;
    // A pageNum that is zero, absent or not a number opens page 1. A number past the last page is
    // passed on unchanged, and the writer answers it.
    const int pageNumber = PositiveNumber(target.Param("pageNum"));
    page = GbkHtml(200, ShopPages.ListPage(shop, *list, pageNumber > 0 ? pageNumber : 1));
    return 1;
}

bool Catalogue::IsPictureHost(const std::string& host) const
{
    for (int server = 1; server <= kPictureServers; ++server) {
        // The whole host name is built for each number and compared, so the two-digit form never
        // has to be parsed back.
        if (Market.PictureHost(std::to_string(server)) == host)
            return true;
    }
    return false;
}

std::string Catalogue::HomeLinks(const std::vector<int>& ids, bool mall) const
{
    std::string links;
    DemoListing listing;
    for (const int id : ids) {
        // Ids that name no listing are left out without an error. The address comes without a
        // scheme, so "http:" is put in front of it.
        if (Listings.Find(id, mall, listing))
            links += "<li><a href=\"http:" + Addresses.ItemAddress(listing) + "\">" +
                     listing.Title + "</a></li>\n";
    }
    return links;
}

MarketPage Catalogue::HomePage() const
{
    std::vector<int> shopItems;
    for (int id = 1; id <= kItemCount; ++id)
        shopItems.push_back(id);
    std::string html =
        PageHead("淘宝网 - 淘！我喜欢") + "<div id=\"J_SiteNav\">\n" + "<a href=\"http://" +
        Market.LoginHost + "/member/login.jhtml\">亲，请登录</a>\n" + "<a href=\"http://" +
        Market.MemberHost + "/my_taobao.htm\">我的淘宝</a>\n" + "</div>\n<form action=\"http://" +
        Market.SearchHost + "/search\"><input name=\"q\" /><button>搜索</button></form>\n" +
        "<h2>热卖宝贝</h2>\n<ul class=\"hot-items\">\n" + HomeLinks(shopItems, false) + "</ul>\n";
    // The flag given to FeatureIds and the one given to HomeLinks must agree; otherwise the ids
    // are looked up on the wrong side and their links go missing.
    html += "<h2>精选宝贝</h2>\n<ul class=\"feature-items\">\n" +
            HomeLinks(ListingBook::FeatureIds(false), false) + "</ul>\n";
    html += "<h2>天猫精选</h2>\n<ul class=\"mall-items\">\n" +
            HomeLinks(ListingBook::FeatureIds(true), true) + "</ul>\n";
    html += "<h2>演示店铺</h2>\n<ul class=\"shops\">\n" + ShopLinks() + "</ul>\n";
    return GbkHtml(200, html + "</body>\n</html>\n");
}

std::string Catalogue::ShopLinks() const
{
    std::string links;
    for (const DemoShop& shop : ShopBook::Shops()) {
        // No slash at the end, because the category path brings its own.
        const std::string home = "http://" + Shops.HostOf(shop);
        links += "<li><a href=\"" + home + "/\">" + shop.Name + "</a>";
        if (!shop.CategoryId.empty())
            links += " <a href=\"" + home + ShopBook::CategoryPath(shop) + "\">分类宝贝</a>";
        links += "</li>\n";
    }
    return links;
}

MarketPage Catalogue::ItemPage(int id, bool mall) const
{
    DemoListing listing;
    if (!Listings.Find(id, mall, listing))
        return ErrorPage(404);
    return GbkHtml(200, ItemPages.ItemPage(listing));
}

MarketPage Catalogue::ZoomPage(const DemoListing& listing) const
{
    return GbkHtml(200, ItemPages.ZoomPage(listing));
}

MarketPage Catalogue::DescriptionPage(const DemoListing& listing) const
{
    return GbkHtml(200, Descriptions.Document(listing));
}

MarketPage Catalogue::ShopPage() const
{
    return GbkHtml(200, ShopPages.ShopPage(ShopBook::DemoShopOnSearchHost()));
}

MarketPage Catalogue::ShopListPage(int pageNumber) const
{
    const DemoShop& shop = ShopBook::DemoShopOnSearchHost();
    // The number goes to the writer as given; the fallback to page 1 belongs to FindOnShopHost.
    return GbkHtml(200, ShopPages.ListPage(shop, shop.List, pageNumber));
}

MarketPage Catalogue::SearchPage(const SearchQuery& query) const
{
    return GbkHtml(200, SearchPages.ResultsPage(query));
}

// Find does not lead here: a caller recognises the path with IsCookieEcho and passes the request's
// cookie header in.
MarketPage Catalogue::CookieEchoPage(const std::string& cookieHeader) const
{
    return GbkHtml(200,
                   PageHead("cookies") + "<pre>" + cookieHeader + "</pre>\n</body>\n</html>\n");
}

bool Catalogue::IsCookieEcho(const RequestTarget& target)
{
    return target.Path() == "/demo/echo-cookies";
}

MarketPage Catalogue::ErrorPage(int status) const
{
    // The text for any status without its own below; a 503, for example, shows this sentence under
    // the heading "503".
    const char* text = "请求无法完成。";
    if (status == 400)
        text = "请求有误。";
    else if (status == 404)
        text = "您访问的页面不存在。";
    else if (status == 500)
        text = "服务器繁忙，请稍后再试。";
    const std::string code = std::to_string(status);
    return GbkHtml(status, PageHead(code) + "<h1>" + code + "</h1>\n<p>" + text +
                               "</p>\n</body>\n</html>\n");
}

std::vector<std::string> Catalogue::AwaitedMarkers()
{
    // Readers compare bytes, so the UTF-8 markers are converted to GBK. The escaped marker is
    // already spelled as the page's script writes it and goes in unconverted.
    return {CodePage::Utf8ToGbk(kDescriptionMarker), ItemPageWriter::kEscapedDescriptionMarker,
            CodePage::Utf8ToGbk(ShopPageWriter::kPagerMarker),
            CodePage::Utf8ToGbk(ShopPageWriter::kNothingFound)};
}

std::string Catalogue::ShopListAddress()
{
    return ShopBook::ListAddress(ShopBook::DemoShopOnSearchHost().List);
}
