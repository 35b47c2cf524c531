/*
 * Builds shop, category and list pages as UTF-8 strings. A shop or category page holds no items,
 * just the list address in a hidden field; the entries come from ListPage. There the pager
 * separates the list from a recommendation with the same mark-up as a list entry, so the order of
 * the parts matters. Attribute quotes in the list mark-up carry a backslash, and new mark-up there
 * needs it too.
 */
#include "ShopPageWriter.h"

#include "GbkPage.h"
#include "PageHead.h"
#include "ShopBook.h"

namespace {

const char kPageEnd[] = "</body>\n</html>\n";

std::string ListField(const DemoShopList& list)
{
    return "<input id=\"J_ShopAsynSearchURL\" type=\"hidden\" value=\"" +
           AttributeText(ShopBook::ListAddress(list)) + "\" name=\"asynSearchURL\" />\n";
}

// Titles with a tab, as the search writes them: each space of the title becomes "&#9;".
std::string TabbedTitle(const std::string& title)
{
    std::string tabbed;
    // Going byte by byte leaves UTF-8 characters whole, as no byte of a multi-byte character
    // equals a blank.
    for (const char c : title)
        tabbed += c == ' ' ? std::string("&#9;") : std::string(1, c);
    return tabbed;
}

} // namespace

std::string ShopPageWriter::ShopPage(const DemoShop& shop) const
{
    std::string html =
        PageHead(shop.Name + " - 淘宝网") + "<div class=\"shop-hd\">" + shop.Name + "</div>\n";
    // A shop that names no list gets no hidden field, so its page offers no list address to
    // follow.
    if (!shop.NamesList)
        return html + "<div class=\"shop-notice\">本店暂停营业，宝贝已全部下架。</div>\n" +
               kPageEnd;
    return html + ListField(shop.List) + "<div class=\"J_TItems\">正在加载宝贝...</div>\n" +
           kPageEnd;
}

std::string ShopPageWriter::CategoryPage(const DemoShop& shop) const
{
    return PageHead(shop.Name + " - 分类宝贝 - 淘宝网") + "<div class=\"shop-hd\">" + shop.Name +
           "</div>\n<div class=\"category-hd\">分类 " + shop.CategoryId + "</div>\n" +
           ListField(shop.CategoryList) + "<div class=\"J_TItems\">正在加载宝贝...</div>\n" +
           kPageEnd;
}

std::string ShopPageWriter::ListEntry(const DemoShopList& list, int index) const
{
    // index counts from 0 over the whole list, not within the page.
    const DemoListing listing = Listings.Simple(list.ItemId(index));
    const std::string address = Addresses.ItemAddress(listing);
    const std::string title = list.TabbedTitles ? TabbedTitle(listing.Title) : listing.Title;
    return "<dl class=\\\"item\\\" data-id=\\\"" + std::to_string(listing.Id) +
           "\\\"><dt class=\\\"photo\\\"><a href=\\\"" + address +
           "\\\" target=\\\"_blank\\\"><img alt=\\\"\\\" src=\\\"" +
           Addresses.MainPictureAddress(listing.MainPicture) + "_240x240.jpg\\\" /></a></dt>\n" +
           "<dd class=\\\"detail\\\"><a class=\\\"item-name\\\" href=\\\"" + address +
           "\\\" target=\\\"_blank\\\">" + title + "</a><span class=\\\"c-price\\\">" +
           listing.Price + "</span></dd></dl>\n";
}

std::string ShopPageWriter::Pager(const DemoShopList& list, int pageNumber)
{
    const std::string pages = std::to_string(list.PageCount());
    // Page 2 of 40 reads "2/40", then "共40页，到第" and an input holding 2.
    return "<div class=\\\"pagination\\\"><span class=\\\"page-info\\\">" +
           std::to_string(pageNumber) + "/" + pages + "</span><form>共" + pages + "页，" +
           kPagerMarker + "<input type=\\\"text\\\" name=\\\"pageNum\\\" value=\\\"" +
           std::to_string(pageNumber) + "\\\" />页<button>确定</button></form></div>\n";
}

std::string ShopPageWriter::ListPage(const DemoShop& shop, const DemoShopList& list,
                                     int pageNumber) const
{
    std::string html = PageHead(shop.Name + " - 宝贝列表") + "<div class=\\\"J_TItems\\\">\n";
    if (pageNumber > list.PageCount()) {
        html += "<div class=\\\"no-result\\\"><p>" + std::string(kNothingFound) +
                "符合条件的宝贝，请换个条件试试。</p></div>\n";
        return html + "</div>\n" + kPageEnd;
    }
    // pageNumber counts from 1; 0 would make first negative. With 30 items, 12 to a page, page 3
    // starts at index 24 and stops before 30, six entries; its recommendation is index 30 - 3 =
    // 27.
    const int first = (pageNumber - 1) * list.PerPage;
    for (int index = first; index < first + list.PerPage && index < list.Count; ++index)
        html += ListEntry(list, index);
    html += Pager(list, pageNumber);
    // Shops show recommendations below the pager; readers of the list must stop at the pager.
    html +=
        "<div class=\\\"recommend\\\">\n" + ListEntry(list, list.Count - pageNumber) + "</div>\n";
    return html + "</div>\n" + kPageEnd;
}
