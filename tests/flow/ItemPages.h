#pragma once

#include "platform/CodePage.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Small item pages and description documents on the marketplace's hosts, as the demo marketplace
// serves them from a fixture folder. Texts are written in UTF-8 here and stored in GBK.
namespace ItemPages {

struct Item
{
    std::string Title;
    std::string Price{"128.00"};
    std::string CategoryId{"50010850"};
    std::string Picture;     // main picture address ("J_ImgBooth"); empty: none
    std::string Description; // address of the description document; empty: none
    std::string Brand{"演示牌"};
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Gbk(const std::string& utf8)
{
    return CodePage::Utf8ToGbk(utf8);
}

// The part of an item page after its head: picture booth, price, attributes, description. A
// marketplace page shows its price in the price box; a mall page sets it up by script and lists
// its attributes under "产品参数".
inline std::string ItemBody(const Item& item, bool mall, const std::string& descriptionMark)
{
    // The site's bar comes first, as on every page: the picture booth lies past byte 200.
    std::string html = "<div id=\"J_SiteNav\"><a href=\"http://www.taobao.com/\">淘宝网首页</a> "
                       "<a href=\"http://i.taobao.com/my_taobao.htm\">我的淘宝</a> "
                       "<a href=\"http://login.taobao.com/member/login.jhtml\">亲，请登录</a> "
                       "<a href=\"http://s.taobao.com/search\">搜索</a></div>\n";
    if (mall)
        html += "<script>TShop.Setup({ cid:'" + item.CategoryId + "', \"defaultItemPrice\":\"" +
                item.Price + "\"});</script>\n";
    html +=
        "<div class=\"tb-detail-hd\"><h3 class=\"tb-main-title\">" + item.Title + "</h3></div>\n";
    if (!item.Picture.empty())
        html += "<div class=\"tb-booth\"><img id=\"J_ImgBooth\" alt=\"" + item.Title + "\" src=\"" +
                item.Picture + "\" /></div>\n";
    if (!mall)
        html += "<ul class=\"tb-meta\"><li id=\"J_StrPriceModBox\"><strong id=\"J_StrPrice\" >" +
                item.Price + "</strong></li></ul>\n";
    html += std::string(mall ? "<h4>产品参数：</h4>" : "") +
            "<ul class=\"attributes-list\"><li title=\"" + item.Brand + "\">品牌:&nbsp;" +
            item.Brand + "</li></ul>\n";
    // The description's address stands in a script string, where a browser's markup keeps an
    // "&" of its query as it is.
    if (!item.Description.empty())
        html += "<script>var g_desc = {url:'" + item.Description + "'};</script>\n";
    return html + "<div id=\"J_DivItemDesc\" class=\"content\">" + descriptionMark + "</div>\n";
}

inline std::string PageHead(const std::string& title)
{
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"gbk\">\n<title>" + title +
           "</title>\n</head>\n";
}

// A marketplace item page, read by the page worker.
inline std::string MarketItemPage(const Item& item)
{
    return Gbk(PageHead(item.Title + "-淘宝网") +
               "<body>\n<script>var g_config = {url:\"?categoryId=" + item.CategoryId +
               "&sellerId=88\"};</script>\n" + ItemBody(item, false, "描述加载中") +
               "</body>\n</html>\n");
}

// The body markup of a mall item page as its browser document holds it.
inline std::string MallItemBody(const Item& item)
{
    return Gbk(ItemBody(item, true, "描述加载中"));
}

// A mall item page file whose description placeholder is written by the page's own script,
// delayMs after loading when delayMs > 0.
inline std::string MallItemPage(const Item& item, int delayMs = 0)
{
    const std::string write =
        "document.getElementById('J_DivItemDesc').textContent = '描述加载中';";
    const std::string script =
        delayMs > 0 ? "setTimeout(function () { " + write + " }, " + std::to_string(delayMs) + ");"
                    : write;
    return Gbk(PageHead(item.Title + "-tmall.com天猫") +
               "<body>\n<script>var TShop = { Setup: function () {} };</script>\n" +
               ItemBody(item, true, "") + "<script>" + script + "</script>\n</body>\n</html>\n");
}

// A description document: the script assignment of the description markup, as the description
// server sends it.
inline std::string DescriptionDocument(const std::string& markup)
{
    return Gbk("var desc='" + markup + "';\n");
}

// Description markup with a picture of each address.
inline std::string PicturesMarkup(const std::vector<std::string>& pictures)
{
    std::string markup = "<p>宝贝描述</p>";
    for (const std::string& picture : pictures)
        markup += "<p><img src=\"" + picture + "\"></p>";
    return markup;
}

} // namespace ItemPages
