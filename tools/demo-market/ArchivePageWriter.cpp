/*
 * Builds the archive's list and item pages as strings, from the host names in the market settings
 * and the items the archive book computes. ListPage() and ItemPage() put the shared header and
 * footer around their own parts; a list page adds the menu, the rows and a pager whose links call
 * the script at its end. Every call builds its page anew. The settings and the book are held by
 * reference, so both must outlive the writer.
 */
#include "ArchivePageWriter.h"

#include "PageHead.h"

#include <algorithm>

namespace {

const char kPageEnd[] = "</body>\n</html>\n";
// Detail text rounds on an archived item page, so that it takes several reads of 1024 bytes.
constexpr int kNoteRounds = 3;

struct MenuLink
{
    const char* Path;
    const char* Text;
};

// The seller centre's menu beside the list, as long as on the real page: the list rows begin
// only after it.
const MenuLink kSellerMenu[] = {
    {"/trade/itemlist/list_sold_items.htm", "已卖出的宝贝"},
    {"/rate/rate_manager.htm", "评价管理"},
    {"/auction/publish/publish.htm", "我要卖"},
    {"/auction/merchandise/on_sale.htm", "出售中的宝贝"},
    {"/auction/merchandise/in_stock.htm", "仓库中的宝贝"},
    {"/auction/goods/goods_in_history.htm", "历史宝贝记录"},
    {"/auction/merchandise/my_consign.htm", "体检中心"},
    {"/shop/view_shop.htm", "查看淘宝店铺"},
    {"/shop/decoration.htm", "店铺装修"},
    {"/picture/picture_space.htm", "图片空间"},
    {"/shop/category_manager.htm", "宝贝分类管理"},
    {"/shop/shop_basic_info.htm", "店铺基本设置"},
    {"/logistics/consign_list.htm", "发货"},
    {"/logistics/tools.htm", "物流工具"},
    {"/logistics/service.htm", "物流服务"},
    {"/refund/refund_list.htm", "退款管理"},
    {"/complaint/complaint_list.htm", "举报管理"},
    {"/punish/punish_record.htm", "违规记录"},
    {"/promotion/promotion_manager.htm", "促销管理"},
    {"/crm/member_relation.htm", "会员关系管理"},
    {"/distribution/supplier.htm", "分销管理"},
    {"/wholesale/purchase.htm", "批发进货"},
};

// The links are absolute because the menu points to the seller host, while the list page itself is
// addressed on the archive host.
std::string SellerMenu(const std::string& sellerHost)
{
    std::string menu = "<div id=\"J_SellerMenu\" class=\"seller-menu\"><h3>卖家中心</h3>\n<ul>\n";
    for (const MenuLink& link : kSellerMenu) {
        menu += std::string("<li><a href=\"http://") + sellerHost + link.Path + "\">" + link.Text +
                "</a></li>\n";
    }
    return menu + "</ul>\n</div>\n";
}

std::string Notice()
{
    return "<div class=\"archive-notice\"><p>历史宝贝记录保存您已下架或删除的宝贝，最多保留三个月。"
           "点宝贝名称可查看宝贝当时的详情，需要重新出售的宝贝请重新发布。</p></div>\n"
           "<form class=\"archive-search\" action=\"#\"><label>宝贝名称：</label>"
           "<input type=\"text\" name=\"title\" /><label>商家编码：</label>"
           "<input type=\"text\" name=\"outerId\" /><button type=\"button\">搜索</button></form>\n";
}

// Page links carry only a number; this function turns it into an address, so page 3 loads listPath
// with "?type=4&page=3". The script can stand after the links that use it, since they call it only
// when clicked.
std::string GotoPageScript(const char* listPath)
{
    return std::string("<script>\nfunction gotoPage(page) {\n    location.href = \"") + listPath +
           "?type=4&page=\" + encodeURIComponent(page);\n}\n</script>\n";
}

// The number is the target and the text is what is shown, so the same form serves numbered links
// and the previous and next links.
std::string PageLink(int number, const std::string& text)
{
    return "<a href=\"javascript:gotoPage('" + std::to_string(number) + "')\">" + text + "</a>\n";
}

} // namespace

std::string ArchivePageWriter::ListAddress() const
{
    // No page number is given here, unlike in the addresses gotoPage() builds.
    return "http://" + Market.ArchiveHost + kListPath + "?type=4";
}

std::string ArchivePageWriter::ItemAddress(const ArchivedItem& item) const
{
    // Id 30001 gives the path "/auction/item_detail-0dbh-30001.jhtml".
    return "http://" + Market.ArchiveHost + kItemPrefix + item.Id + kItemSuffix;
}

std::string ArchivePageWriter::SiteHeader(const DemoSeller& seller) const
{
    return "<div id=\"site-nav\"><span class=\"login-info\">您好，" + seller.Nick +
           "</span>\n<a href=\"http://" + Market.HomeHost +
           "/\">淘宝网首页</a>\n<a href=\"http://" + Market.MemberHost +
           "/my_taobao.htm\">我的淘宝</a>\n<a href=\"http://" + Market.SellerHost +
           "/\">卖家中心</a>\n</div>\n";
}

std::string ArchivePageWriter::SmallPicture(const ArchivedItem& item) const
{
    // PicturePath already starts with the server number and has lost its ".jpg", so "i" plus
    // "3/name" becomes "/bao/uploaded/i3/name.jpg_sum.jpg". The host is chosen by the same server
    // number.
    return "<td class=\"pic\"><img src=\"http://" + Market.PictureHost(item.PictureServer) +
           "/bao/uploaded/i" + item.PicturePath + ".jpg_sum.jpg\" /></td>\n";
}

std::string ArchivePageWriter::ListRow(const ArchivedItem& item) const
{
    const std::string address = ItemAddress(item);
    // The quotes belong to the attribute's value here, since the row below writes title= without
    // any. The unquoted form holds together only because ArchiveBook removes the spaces from those
    // titles.
    const std::string title = item.QuotedTitle ? "\"" + item.Title + "\"" : item.Title;
    std::string row = "<tr class=\"with-sid\" id=\"sid-" + item.Id +
                      "\">\n<td class=\"item-title\"><a title=" + title + " href=\"" + address +
                      "\" target=\"_blank\">" + item.Title + "</a></td>\n";
    if (item.Picture == ArchivePicture::BeforeDescription)
        row += SmallPicture(item);
    // The picture cell is written on either side of this link, depending on item.Picture. Moving
    // the link would change which form of row a reader of the list meets.
    row += "<td class=\"ops\"><a href=\"" + address +
           "?part=desc\" target=\"_blank\">宝贝描述</a></td>\n";
    if (item.Picture == ArchivePicture::AfterDescription)
        row += SmallPicture(item);
    // A missing picture still gets a cell with a text, so the row keeps four cells like the
    // others.
    if (item.Picture == ArchivePicture::Missing)
        row += "<td class=\"pic\">暂无图片</td>\n";
    return row + "<td class=\"price\">" + item.Price + "</td>\n</tr>\n";
}

// Page 2 of 4 gives a link back to 1, the numbers 1 to 4 with 2 marked as current, and a link on
// to 3. The first page has no link back and the last none onward. ListPage() calls this only with
// a page number within range.
std::string ArchivePageWriter::Pager(int pageNumber, int pageCount)
{
    std::string pager = "<div class=\"pagination\">\n";
    if (pageNumber > 1)
        pager += PageLink(pageNumber - 1, "上一页");
    for (int number = 1; number <= pageCount; ++number) {
        const std::string text = std::to_string(number);
        // The current page remains a gotoPage link as well; what sets it apart is the span around
        // it and the class "selected".
        pager += number == pageNumber ? "<span class=\"curr-page\"><a class=\"selected\" "
                                        "href=\"javascript:gotoPage('" +
                                            text + "')\">" + text + "</a></span>\n"
                                      : PageLink(number, text);
    }
    if (pageNumber < pageCount)
        pager += PageLink(pageNumber + 1, "下一页");
    return pager + "</div>\n";
}

std::string ArchivePageWriter::Footer() const
{
    return "<div id=\"footer\"><a href=\"http://" + Market.HomeHost +
           "/about/\">关于淘宝</a> | 演示市场 版权所有</div>\n";
}

std::string ArchivePageWriter::ListPage(const DemoSeller& seller, int pageNumber) const
{
    std::string html = PageHead("历史宝贝记录 - 卖家中心") + SiteHeader(seller) +
                       SellerMenu(Market.SellerHost) + Notice();
    const int pageCount = ArchiveBook::PageCount(seller);
    // An empty archive has no pages, so even page 1 ends up here, as does a number beyond the last
    // page of a filled one. The page is still complete, with footer and script.
    if (pageNumber < 1 || pageNumber > pageCount) {
        html += "<div class=\"no-result\">没有找到符合条件的宝贝</div>\n";
        return html + Footer() + GotoPageScript(kListPath) + kPageEnd;
    }
    html += "<table class=\"archive-list\">\n<thead><tr><th>宝贝名称</th><th>图片</th>"
            "<th>操作</th><th>价格</th></tr></thead>\n<tbody>\n";
    // Page numbers count from 1, positions from 0. For page 4 of 34 items, first is 30 and end is
    // min(40, 34) = 34, which leaves four rows on the last page.
    const int first = (pageNumber - 1) * ArchiveBook::kItemsPerPage;
    const int end = std::min(first + ArchiveBook::kItemsPerPage, seller.ArchiveSize);
    for (int index = first; index < end; ++index)
        html += ListRow(Archive.Item(index));
    html += "</tbody>\n</table>\n" + Pager(pageNumber, pageCount);
    return html + Footer() + GotoPageScript(kListPath) + kPageEnd;
}

std::string ArchivePageWriter::ItemPage(const DemoSeller& seller, const ArchivedItem& item) const
{
    std::string html = PageHead(item.Title + " - 历史宝贝 - 淘宝网") + SiteHeader(seller);
    // Without a category the whole block is left out, so that no "category=item_" with an empty
    // number appears on the page.
    if (!item.CategoryId.empty()) {
        html += "<div class=\"crumbs\"><a href=\"http://" + Market.SearchHost +
                "/search?category=item_" + item.CategoryId +
                "&amp;from=archive\">同类宝贝</a></div>\n";
    }
    // The large picture is written whatever item.Picture says: an item whose list row has no small
    // picture still shows one here.
    html += "<div class=\"item-detail\">\n<h3 class=\"item-title\">" + item.Title +
            "</h3>\n<img src=\"http://" + Market.PictureHost(item.PictureServer) +
            "/bao/uploaded/i" + item.PicturePath +
            ".jpg_310x310.jpg\" />\n<ul class=\"item-meta\">\n";
    // Only the first form carries the id J_StrPrice, and it is written without quotes. In the
    // other form the price is told by its emphasis alone, so it has to stay ahead of the notes,
    // whose text might contain an emphasis of its own.
    html += item.PriceStyle == ArchivePrice::StrongPrice
                ? "<li class=\"price\">一口价：<strong id=J_StrPrice>" + item.Price +
                      "</strong> 元</li>\n"
                : "<li class=\"price\">一口价：<em>" + item.Price + "</em> 元</li>\n";
    // An item without a location gets no label either, rather than a label with nothing behind it.
    if (!item.Location.empty())
        html += "<li class=\"location\"><span class=\"label\">所 在 地：</span>" + item.Location +
                "</li>\n";
    html += "<li class=\"state\">状态：已下架</li>\n</ul>\n<div class=\"item-notes\">\n";
    for (int round = 0; round < kNoteRounds; ++round) {
        for (const std::string& note : item.Notes)
            html += "<p>" + note + "</p>\n";
    }
    // The item page has no pager, so it goes without the gotoPage script that ends a list page.
    return html + "</div>\n</div>\n" + Footer() + kPageEnd;
}
