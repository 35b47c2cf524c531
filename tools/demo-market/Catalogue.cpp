#include "Catalogue.h"

#include "platform/CodePage.h"

#include <cstdlib>
#include <utility>

namespace {

const char kHtmlType[] = "text/html; charset=gbk";
const char kItemPath[] = "/item.htm";
const char kListPath[] = "/i/asynSearch.htm";
const char kListAddress[] = "/i/asynSearch.htm?mid=w-1&search=y";
const char kDescriptionMarker[] = "描述加载中";
const char kPagerMarker[] = "到第";
const char kNothingFound[] = "没找到";

MarketPage GbkHtml(int status, const std::string& utf8)
{
    MarketPage page;
    page.Status = status;
    page.ContentType = kHtmlType;
    page.Body = CodePage::Utf8ToGbk(utf8);
    return page;
}

std::string PageHead(const std::string& title)
{
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"gbk\">\n<title>" + title +
           "</title>\n</head>\n";
}

// A positive decimal number, or 0 for anything else.
int PositiveNumber(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 9)
        return 0;
    return std::atoi(text.c_str());
}

std::string ItemPictureAddress(const MarketSettings& market, const DemoItem& item)
{
    return "//" + market.PictureHost("1") + "/bao/uploaded/i1/" + item.PictureName;
}

std::string AttributeList(const DemoItem& item)
{
    std::string list = "<ul class=\"attributes-list\">\n";
    list += "<li title=\"" + item.Brand + "\">品牌:&nbsp;" + item.Brand + "</li>\n";
    list += "<li title=\"" + item.Colours[0] + "\">颜色分类:&nbsp;";
    for (const std::string& colour : item.Colours)
        list += colour + "&nbsp;";
    list += "</li>\n<li title=\"K" + std::to_string(100 + item.Id) + "\">货号:&nbsp;K" +
            std::to_string(100 + item.Id) + "</li>\n</ul>\n";
    return list;
}

std::string ColourChoices(const DemoItem& item)
{
    std::string choices = "<dl class=\"tb-prop\"><dt>颜色分类</dt><dd><ul class=\"J_TSaleProp\">\n";
    for (size_t i = 0; i < item.Colours.size(); ++i) {
        choices += "<li data-value=\"1627207:" + std::to_string(28320 + i) + "\"><a><span>" +
                   item.Colours[i] + "</span></a></li>\n";
    }
    return choices + "</ul></dd></dl>\n";
}

// The item's detail text, repeated so that a page is several kilobytes long like a real one.
std::string DetailNotes(const DemoItem& item)
{
    std::string notes = "<div class=\"tb-notes\">\n";
    for (int round = 0; round < 8; ++round) {
        for (const std::string& note : item.Notes)
            notes += "<p class=\"tb-note\">" + note + "</p>\n";
    }
    return notes + "</div>\n";
}

} // namespace

Catalogue::Catalogue(MarketSettings market, uint64_t seed) : Market(std::move(market)), Items(seed)
{
}

int Catalogue::Find(const RequestTarget& target, MarketPage& page) const
{
    if (target.Host() == Market.HomeHost && target.Path() == "/") {
        page = HomePage();
        return 1;
    }
    if (target.Host() == Market.ItemHost)
        return FindOnItemHost(target, page);
    if (target.Host() == Market.ShopSearchHost)
        return FindOnShopHost(target, page);
    return 0;
}

int Catalogue::FindOnItemHost(const RequestTarget& target, MarketPage& page) const
{
    const int id = PositiveNumber(target.Param("id"));
    if (target.Path() != kItemPath || id < 1 || id > kItemCount)
        return 0;
    page = ItemPage(id);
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

std::string Catalogue::ItemAddress(int id) const
{
    return "//" + Market.ItemHost + kItemPath + "?id=" + std::to_string(id);
}

MarketPage Catalogue::HomePage() const
{
    std::string html =
        PageHead("淘宝网 - 淘！我喜欢") + "<body>\n<div id=\"J_SiteNav\">\n" + "<a href=\"http://" +
        Market.LoginHost + "/member/login.jhtml\">亲，请登录</a>\n" + "<a href=\"http://" +
        Market.MemberHost + "/my_taobao.htm\">我的淘宝</a>\n" + "</div>\n<form action=\"http://" +
        Market.SearchHost + "/search\"><input name=\"q\" /><button>搜索</button></form>\n" +
        "<h2>热卖宝贝</h2>\n<ul class=\"hot-items\">\n";
    for (int id = 1; id <= kItemCount; ++id) {
        html +=
            "<li><a href=\"http:" + ItemAddress(id) + "\">" + Items.Make(id).Title + "</a></li>\n";
    }
    html += "</ul>\n<p><a href=\"http://" + Market.ShopSearchHost + "/\">演示店铺</a></p>\n";
    return GbkHtml(200, html + "</body>\n</html>\n");
}

MarketPage Catalogue::ItemPage(int id) const
{
    const DemoItem item = Items.Make(id);
    const std::string number = std::to_string(id);
    std::string html = PageHead(item.Title + "-淘宝网");
    html += "<body>\n<script>\nvar g_config = {itemId:\"" + number + "\", sellerId:\"" +
            std::to_string(880000 + id % 7) + "\", " +
            "pageType:\"item\"};\nvar g_itemUrl = \"http:" + ItemAddress(id) +
            "&categoryId=" + item.CategoryId + "&sellerId=" + std::to_string(880000 + id % 7) +
            "\";\n</script>\n";
    html += "<div class=\"tb-detail-hd\"><h3 class=\"tb-main-title\" data-title=\"" + item.Title +
            "\">" + item.Title + "</h3></div>\n";
    html += "<div class=\"tb-booth\"><img id=\"J_ImgBooth\" alt=\"" + item.Title + "\" src=\"" +
            ItemPictureAddress(Market, item) + "_400x400.jpg\" /></div>\n";
    html += "<ul class=\"tb-meta\">\n<li id=\"J_StrPriceModBox\" class=\"tb-detail-price\">"
            "<span class=\"tb-property-type\">价格</span><strong id=\"J_StrPrice\" >" +
            item.Price + "</strong></li>\n<li class=\"tb-location\">所在地：" + item.Location +
            "</li>\n</ul>\n";
    html += ColourChoices(item) + AttributeList(item) + DetailNotes(item);
    html += "<div id=\"J_DivItemDesc\" class=\"content\" data-url=\"//" + Market.DescriptionHost +
            "/i1/" + number + "/desc.htm\">" + kDescriptionMarker + "</div>\n";
    html += "<div id=\"footer\">淘宝网 版权所有</div>\n</body>\n</html>\n";
    return GbkHtml(200, html);
}

MarketPage Catalogue::ShopPage() const
{
    std::string html = PageHead("演示店铺 - 淘宝网") +
                       "<body>\n<div class=\"shop-hd\">演示店铺</div>\n" +
                       "<input id=\"J_ShopAsynSearchURL\" type=\"hidden\" value=\"" + kListAddress +
                       "\" />\n<div class=\"J_TItems\">正在加载宝贝...</div>\n";
    return GbkHtml(200, html + "</body>\n</html>\n");
}

std::string Catalogue::ListEntry(const DemoItem& item) const
{
    // The list arrives as script text: attribute quotes are escaped and addresses carry no scheme.
    const std::string address = ItemAddress(item.Id);
    return "<dl class=\\\"item\\\" data-id=\\\"" + std::to_string(item.Id) +
           "\\\"><dt class=\\\"photo\\\"><a href=\\\"" + address +
           "\\\" target=\\\"_blank\\\"><img alt=\\\"\\\" src=\\\"" +
           ItemPictureAddress(Market, item) + "_240x240.jpg\\\" /></a></dt>\n" +
           "<dd class=\\\"detail\\\"><a class=\\\"item-name\\\" href=\\\"" + address +
           "\\\" target=\\\"_blank\\\">" + item.Title + "</a><span class=\\\"c-price\\\">" +
           item.Price + "</span></dd></dl>\n";
}

int Catalogue::ListPageCount() const
{
    return (kItemCount + kItemsPerListPage - 1) / kItemsPerListPage;
}

MarketPage Catalogue::ShopListPage(int pageNumber) const
{
    std::string html = PageHead("演示店铺 - 宝贝列表") + "<body>\n<div class=\\\"J_TItems\\\">\n";
    if (pageNumber > ListPageCount()) {
        html += "<div class=\\\"no-result\\\"><p>" + std::string(kNothingFound) +
                "符合条件的宝贝，请换个条件试试。</p></div>\n";
        return GbkHtml(200, html + "</div>\n</body>\n</html>\n");
    }
    const int first = (pageNumber - 1) * kItemsPerListPage + 1;
    for (int id = first; id < first + kItemsPerListPage && id <= kItemCount; ++id)
        html += ListEntry(Items.Make(id));
    html += "<div class=\\\"pagination\\\"><span class=\\\"page-info\\\">" +
            std::to_string(pageNumber) + "/" + std::to_string(ListPageCount()) + "</span><form>共" +
            std::to_string(ListPageCount()) + "页，" + kPagerMarker +
            "<input type=\\\"text\\\" name=\\\"pageNum\\\" value=\\\"" +
            std::to_string(pageNumber) + "\\\" />页<button>确定</button></form></div>\n";
    // Shops show recommendations below the pager; readers of the list must stop at the pager.
    html += "<div class=\\\"recommend\\\">\n" + ListEntry(Items.Make(kItemCount + 1 - pageNumber)) +
            "</div>\n";
    return GbkHtml(200, html + "</div>\n</body>\n</html>\n");
}

MarketPage Catalogue::CookieEchoPage(const std::string& cookieHeader) const
{
    return GbkHtml(200, PageHead("cookies") + "<body>\n<pre>" + cookieHeader +
                            "</pre>\n</body>\n</html>\n");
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
    return GbkHtml(status, PageHead(code) + "<body>\n<h1>" + code + "</h1>\n<p>" + text +
                               "</p>\n</body>\n</html>\n");
}

std::vector<std::string> Catalogue::AwaitedMarkers()
{
    return {CodePage::Utf8ToGbk(kDescriptionMarker), CodePage::Utf8ToGbk(kPagerMarker),
            CodePage::Utf8ToGbk(kNothingFound)};
}

const char* Catalogue::ShopListAddress()
{
    return kListAddress;
}
