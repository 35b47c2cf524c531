#include "Catalogue.h"

#include "PageHead.h"
#include "platform/CodePage.h"

#include <cstdlib>
#include <utility>

namespace {

const char kHtmlType[] = "text/html; charset=gbk";
const char kListPath[] = "/i/asynSearch.htm";
const char kListAddress[] = "/i/asynSearch.htm?mid=w-1&search=y";
const char kDescriptionMarker[] = "描述加载中";
const char kPagerMarker[] = "到第";
const char kNothingFound[] = "没找到";
// Picture servers are numbered from 1; the host pattern writes the number with two digits.
constexpr int kPictureServers = 99;

MarketPage GbkHtml(int status, const std::string& utf8)
{
    MarketPage page;
    page.Status = status;
    page.ContentType = kHtmlType;
    page.Body = CodePage::Utf8ToGbk(utf8);
    return page;
}

// A positive decimal number, or 0 for anything else.
int PositiveNumber(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 9)
        return 0;
    return std::atoi(text.c_str());
}

// "/i<server>/<id>/desc.htm": 1 with the server and the id, 0 for any other path.
int ParseDescriptionPath(const std::string& path, std::string& server, int& id)
{
    const std::string file = ListingAddresses::kDescriptionFile;
    if (path.size() <= file.size() + 2 || path.compare(0, 2, "/i") != 0 ||
        path.compare(path.size() - file.size(), file.size(), file) != 0)
        return 0;
    const std::string middle = path.substr(2, path.size() - file.size() - 2);
    const size_t slash = middle.find('/');
    if (slash == std::string::npos)
        return 0;
    server = middle.substr(0, slash);
    id = PositiveNumber(middle.substr(slash + 1));
    return PositiveNumber(server) > 0 && id > 0;
}

} // namespace

Catalogue::Catalogue(MarketSettings market, uint64_t seed)
    : Market(std::move(market)), Listings(seed), Addresses(Market), ItemPages(Market),
      Descriptions(Market), Pictures(seed)
{
}

int Catalogue::Find(const RequestTarget& target, MarketPage& page) const
{
    if (target.Host() == Market.HomeHost && target.Path() == "/") {
        page = HomePage();
        return 1;
    }
    if (target.Host() == Market.ItemHost || target.Host() == Market.MallItemHost)
        return FindOnItemHost(target, target.Host() == Market.MallItemHost, page);
    if (target.Host() == Market.DescriptionHost)
        return FindOnDescriptionHost(target, page);
    if (target.Host() == Market.ShopSearchHost)
        return FindOnShopHost(target, page);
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
    if (!ParseDescriptionPath(target.Path(), server, id) || !Listings.FindAnywhere(id, listing) ||
        listing.Description == DescriptionForm::None || listing.DescriptionServer != server)
        return 0;
    page = DescriptionPage(listing);
    return 1;
}

int Catalogue::FindOnShopHost(const RequestTarget& target, MarketPage& page) const
{
    if (target.Path() == "/") {
        page = ShopPage();
        return 1;
    }
    if (target.Path() != kListPath)
        return 0;
    const int pageNumber = PositiveNumber(target.Param("pageNum"));
    page = ShopListPage(pageNumber > 0 ? pageNumber : 1);
    return 1;
}

bool Catalogue::IsPictureHost(const std::string& host) const
{
    for (int server = 1; server <= kPictureServers; ++server) {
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
    html += "<h2>精选宝贝</h2>\n<ul class=\"feature-items\">\n" +
            HomeLinks(ListingBook::FeatureIds(false), false) + "</ul>\n";
    html += "<h2>天猫精选</h2>\n<ul class=\"mall-items\">\n" +
            HomeLinks(ListingBook::FeatureIds(true), true) + "</ul>\n";
    html += "<p><a href=\"http://" + Market.ShopSearchHost + "/\">演示店铺</a></p>\n";
    return GbkHtml(200, html + "</body>\n</html>\n");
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
    std::string html = PageHead("演示店铺 - 淘宝网") + "<div class=\"shop-hd\">演示店铺</div>\n" +
                       "<input id=\"J_ShopAsynSearchURL\" type=\"hidden\" value=\"" + kListAddress +
                       "\" />\n<div class=\"J_TItems\">正在加载宝贝...</div>\n";
    return GbkHtml(200, html + "</body>\n</html>\n");
}

std::string Catalogue::ListEntry(const DemoListing& listing) const
{
    // The list arrives as script text: attribute quotes are escaped and addresses carry no scheme.
    const std::string address = Addresses.ItemAddress(listing);
    return "<dl class=\\\"item\\\" data-id=\\\"" + std::to_string(listing.Id) +
           "\\\"><dt class=\\\"photo\\\"><a href=\\\"" + address +
           "\\\" target=\\\"_blank\\\"><img alt=\\\"\\\" src=\\\"" +
           Addresses.MainPictureAddress(listing.MainPicture) + "_240x240.jpg\\\" /></a></dt>\n" +
           "<dd class=\\\"detail\\\"><a class=\\\"item-name\\\" href=\\\"" + address +
           "\\\" target=\\\"_blank\\\">" + listing.Title + "</a><span class=\\\"c-price\\\">" +
           listing.Price + "</span></dd></dl>\n";
}

int Catalogue::ListPageCount() const
{
    return (kItemCount + kItemsPerListPage - 1) / kItemsPerListPage;
}

MarketPage Catalogue::ShopListPage(int pageNumber) const
{
    std::string html = PageHead("演示店铺 - 宝贝列表") + "<div class=\\\"J_TItems\\\">\n";
    if (pageNumber > ListPageCount()) {
        html += "<div class=\\\"no-result\\\"><p>" + std::string(kNothingFound) +
                "符合条件的宝贝，请换个条件试试。</p></div>\n";
        return GbkHtml(200, html + "</div>\n</body>\n</html>\n");
    }
    const int first = (pageNumber - 1) * kItemsPerListPage + 1;
    for (int id = first; id < first + kItemsPerListPage && id <= kItemCount; ++id)
        html += ListEntry(Listings.Simple(id));
    html += "<div class=\\\"pagination\\\"><span class=\\\"page-info\\\">" +
            std::to_string(pageNumber) + "/" + std::to_string(ListPageCount()) + "</span><form>共" +
            std::to_string(ListPageCount()) + "页，" + kPagerMarker +
            "<input type=\\\"text\\\" name=\\\"pageNum\\\" value=\\\"" +
            std::to_string(pageNumber) + "\\\" />页<button>确定</button></form></div>\n";
    // Shops show recommendations below the pager; readers of the list must stop at the pager.
    html += "<div class=\\\"recommend\\\">\n" +
            ListEntry(Listings.Simple(kItemCount + 1 - pageNumber)) + "</div>\n";
    return GbkHtml(200, html + "</div>\n</body>\n</html>\n");
}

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
    return {CodePage::Utf8ToGbk(kDescriptionMarker), ItemPageWriter::kEscapedDescriptionMarker,
            CodePage::Utf8ToGbk(kPagerMarker), CodePage::Utf8ToGbk(kNothingFound)};
}

const char* Catalogue::ShopListAddress()
{
    return kListAddress;
}
