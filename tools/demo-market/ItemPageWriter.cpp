/*
 * Writes the item page and the zoom page of a listing as markup text joined from pieces. ItemPage
 * fixes the order of the pieces and puts the padding between its two parts. The style fields of
 * the listing choose how price, picture, category, attributes and description address are written,
 * so the same facts appear in different markup. Methods share the forms out between them: a
 * category goes into ConfigScript or CategoryMarker, a description address into ConfigScript or
 * DescriptionPlaceholder. Text is built in UTF-8; GBK serves here only to measure the page and to
 * encode the title in the zoom link.
 */
#include "ItemPageWriter.h"

#include "PageHead.h"
#include "platform/CodePage.h"

#include <cstdio>

namespace {

// Stands as plain text in the description element of pages outside the mall; mall pages set
// kEscapedDescriptionMarker by script instead.
const char kDescriptionMarker[] = "描述加载中";
// The detail text is repeated so that a page is several kilobytes long, like a real one.
constexpr int kNoteRounds = 8;
// What pads a page to the size asked for: the reviews and page scripts of a real page, in
// lower-case ASCII without digits, so that it holds no marker, name or value a reader looks for.
const char kPaddingUnit[] =
    "<div class=\"tb-shop-rate\"><p class=\"tb-rate-text\">the parcel came well packed and the "
    "seller answered every question kindly</p><a class=\"tb-rate-more\">more</a></div>\n"
    "<script>var rate_config = {kind:\"list\", open:false, page:\"next\"};</script>\n";

std::string Amount(const DemoListing& listing)
{
    // An empty PriceHigh means a single price; "12.00" and "30.00" give "12.00 - 30.00".
    return listing.PriceHigh.empty() ? listing.Price : listing.Price + " - " + listing.PriceHigh;
}

// Percent-encoding of the GBK bytes of a text, as the zoom link carries the title.
std::string PercentEncodedGbk(const std::string& utf8)
{
    std::string encoded;
    for (const char byte : CodePage::Utf8ToGbk(utf8)) {
        // Room for "%", two hex digits and the closing zero. Without the cast to unsigned char, a
        // byte above 0x7F could become a negative int and print more digits than fit. ASCII is
        // encoded as well: "A" becomes "%41".
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(byte));
        encoded += escape;
    }
    return encoded;
}

std::string SlashesEscaped(const std::string& path)
{
    // Only slashes change, "a/b.jpg" to "a%2Fb.jpg"; the other characters go into the query as
    // they are.
    std::string escaped;
    for (const char c : path)
        escaped += c == '/' ? std::string("%2F") : std::string(1, c);
    return escaped;
}

std::string SaleValue(const DemoSaleValue& value)
{
    return "<li data-value=\"" + value.ValueId + "\"><a href=\"#\"><span>" + value.Name +
           "</span></a></li>\n";
}

std::string SaleGroup(const DemoSaleGroup& group)
{
    std::string html = "<dl class=\"tb-prop tm-sale-prop tb-clear\"><dt class=\"tb-metatit\">" +
                       group.Label + "</dt><dd><ul class=\"J_TSaleProp\">\n";
    for (size_t i = 0; i < group.Values.size(); ++i) {
        // Before the value with this index the list gets a placeholder entry and is closed, and a
        // second list without a label takes the rest. With four values and PlaceholderAfter 2, the
        // first list holds values 0 and 1 and the placeholder, the second holds values 2 and 3. An
        // index outside the values, such as -1, leaves one unbroken list.
        if (static_cast<int>(i) == group.PlaceholderAfter) {
            html += SaleValue({"-1:-1", "请选择"}) +
                    "</ul></dd></dl>\n<dl class=\"tb-prop tb-clear\"><dt></dt><dd>"
                    "<ul class=\"J_TSaleProp\">\n";
        }
        html += SaleValue(group.Values[i]);
    }
    return html + "</ul></dd></dl>\n";
}

std::string DetailNotes(const DemoListing& listing)
{
    std::string notes = "<div class=\"tb-notes\">\n";
    // The whole set of notes is repeated in order, so three notes give 24 paragraphs; without
    // notes the block stays empty.
    for (int round = 0; round < kNoteRounds; ++round) {
        for (const std::string& note : listing.Notes)
            notes += "<p class=\"tb-note\">" + note + "</p>\n";
    }
    return notes + "</div>\n";
}

std::string TitledItems(const DemoListing& listing)
{
    std::string items;
    // The value stands twice in each item, in the title after "&nbsp;" and in the text after the
    // name and ":&nbsp;". UpperCaseItem changes only the opening tag, which HTML still pairs with
    // the lower-case closing one.
    for (const DemoAttribute& attribute : listing.Attributes) {
        items += std::string(attribute.UpperCaseItem ? "<LI" : "<li") + " title=\"&nbsp;" +
                 attribute.Value + "\">" + attribute.Name + ":&nbsp;" + attribute.Value + "</li>\n";
    }
    // The items are the same for both kinds of shop; only the ids and classes around them differ,
    // and the mall adds a script.
    if (listing.Mall) {
        return "<div id=\"J_AttrList\"><div class=\"newProGroup\"><ul id=\"J_AttrUL\">\n" + items +
               "</ul></div></div>\n<script>var progressiveSupport = true;</script>\n";
    }
    return "<div id=\"attributes\" class=\"attributes\"><ul class=\"attributes-list\">\n" + items +
           "</ul></div>\n";
}

std::string NameRecords(const DemoListing& listing)
{
    std::string records;
    // The attributes appear only as script data, not as elements: a name "a" with value "b" gives
    // {"name":"a","value":"b"}. The records text is empty just for the first attribute, so the
    // comma goes between records and never in front.
    for (const DemoAttribute& attribute : listing.Attributes) {
        records += std::string(records.empty() ? "" : ",") + "{\"name\":\"" + attribute.Name +
                   "\",\"value\":\"" + attribute.Value + "\"}";
    }
    const std::string script = "var g_itemAttributes = [" + records + "];";
    // Mall pages keep the script after an empty group element, other pages keep it inside the
    // attributes element.
    if (listing.Mall) {
        return "<div class=\"newProGroup\" id=\"J_AttrGroup\"></div>\n<script>" + script +
               "\nvar progressiveSupport = true;</script>\n";
    }
    return "<div id=\"J_ItemAttributes\" class=\"attributes\">\n<script>" + script +
           "</script>\n</div>\n";
}

// One line per attribute, "name value", each ended by a carriage return and a line break so that
// both the text and a browser's rendering of it keep the lines.
std::string ParameterText(const DemoListing& listing)
{
    std::string lines = "<div class=\"tb-params\"><h4>产品参数：</h4>\r\n";
    for (const DemoAttribute& attribute : listing.Attributes)
        lines += attribute.Name + " " + attribute.Value + "\r\n<br>";
    return lines + "</div>\n";
}

std::string SpecTable(const DemoListing& listing)
{
    std::string table = "<table class=\"tb-spec\"><caption>规格参数</caption>\n";
    for (const DemoAttribute& attribute : listing.Attributes)
        table += "<tr><th>" + attribute.Name + "</th><td>" + attribute.Value + "</td></tr>\n";
    return table + "</table>\n";
}

} // namespace

std::string ItemPageWriter::ItemPage(const DemoListing& listing) const
{
    const std::string footer = listing.Mall ? "天猫 版权所有" : "淘宝网 版权所有";
    const std::string page = Head(listing) + ConfigScript(listing) + SiteHeader(listing) +
                             CategoryMarker(listing) + Booth(listing) + PriceBlock(listing) +
                             "<ul class=\"tb-meta\"><li class=\"tb-location\">所在地：" +
                             listing.Location + "</li></ul>\n" + SaleGroups(listing) +
                             DetailNotes(listing);
    // Kept apart from the first part so that Padding can measure both before its text goes between
    // them.
    const std::string rest = Attributes(listing) + DescriptionPlaceholder(listing) +
                             "<div id=\"footer\">" + footer + "</div>\n</body>\n</html>\n";
    return page + Padding(page + rest) + rest;
}

// Between the details and the attributes, where no rule of the item page reads.
std::string ItemPageWriter::Padding(const std::string& pageWithoutIt) const
{
    std::string padding;
    if (PageBytes == 0)
        return padding;
    // PageBytes counts bytes as sent, so the text is measured in GBK, where a Chinese character
    // takes two bytes instead of three. The padding is ASCII, so its own size is the same in both
    // encodings.
    const size_t written = CodePage::Utf8ToGbk(pageWithoutIt).size();
    // Whole units only, so the page ends at PageBytes or less than one unit above it; a page that
    // is already long enough gets nothing.
    while (written + padding.size() < PageBytes)
        padding += kPaddingUnit;
    return padding;
}

std::string ItemPageWriter::ZoomPage(const DemoListing& listing) const
{
    const DemoPicture& picture = listing.MainPicture;
    // The picture address travels as one query value, hence the escaped slashes: server "1" and
    // path "a/b.jpg" give "pic=i1%2Fa%2Fb.jpg". BoothSuffix is left out of this link and added
    // only to the image shown on the page.
    const std::string link = "http://" + Addresses.ItemHost(listing) + "/picture.htm?pic=i" +
                             picture.Server + "%2F" + SlashesEscaped(picture.Path) +
                             "&title=" + PercentEncodedGbk(listing.Title);
    return PageHead("宝贝图片") +
           "<div id=\"J_Zoom\"><a id=\"denali:zoomInLink\" class=\"zoom-link\" href=\"" + link +
           "\" target=\"_blank\"><img src=\"" + Addresses.MainPictureAddress(picture) +
           listing.BoothSuffix + "\"></a></div>\n</body>\n</html>\n";
}

std::string ItemPageWriter::Head(const DemoListing& listing) const
{
    // The shop kind shows in the title's ending: the mall's starts with its domain, the other is
    // fixed text.
    const std::string suffix = listing.Mall ? "-" + Market.MallDomain + "天猫" : "-淘宝网";
    return PageHead(listing.Title + suffix, listing.TitleStyle == TitleForm::UpperCase);
}

std::string ItemPageWriter::ConfigScript(const DemoListing& listing) const
{
    const std::string id = std::to_string(listing.Id);
    std::string script = "<script>\nvar g_config = {itemId:\"" + id + "\", sellerId:\"" +
                         listing.SellerId + "\", pageType:\"item\"";
    // The category id follows the seller id in single quotes here, while the fields before them
    // use double quotes.
    if (listing.CategoryStyle == CategoryForm::ScriptCid)
        script += ", shopId:'" + listing.SellerId + "', cid:'" + listing.CategoryId + "'";
    script += "};\n";
    // The parameters are joined on with "&", so ItemAddress has to bring a query of its own, and
    // "http:" in front expects an address that starts with "//".
    if (listing.CategoryStyle == CategoryForm::CategoryIdParam) {
        script += "var g_itemUrl = \"http:" + Addresses.ItemAddress(listing) +
                  "&categoryId=" + listing.CategoryId + "&sellerId=" + listing.SellerId + "\";\n";
    }
    // Written only when there is a description and its address belongs in a script. The query
    // names the variable that the description document assigns, "desc"; the attribute form in
    // DescriptionPlaceholder goes without it.
    if (listing.Description != DescriptionForm::None &&
        listing.DescriptionAddressStyle == DescriptionAddressForm::ScriptString)
        script += "var g_descUrl = '" + Addresses.DescriptionAddress(listing) + "?var=desc';\n";
    return script + "</script>\n";
}

std::string ItemPageWriter::SiteHeader(const DemoListing& listing) const
{
    std::string header;
    if (listing.Mall)
        header =
            "<div id=\"mallLogo\"><a href=\"//www." + Market.MallDomain + "/\">天猫</a></div>\n";
    header += "<div id=\"J_SiteNav\" class=\"site-nav\"><a href=\"http://" + Market.HomeHost +
              "/\">淘宝网首页</a> <a class=\"shop-name\" href=\"" + Addresses.ShopAddress(listing) +
              "\">" + listing.ShopName + "</a></div>\n";
    // The heading level depends on the shop kind, so a reader of the title cannot rely on one tag;
    // the class is the same for both.
    const std::string heading = listing.Mall ? "h1" : "h3";
    return header + "<div class=\"tb-detail-hd\"><" + heading + " class=\"tb-main-title\">" +
           listing.Title + "</" + heading + "></div>\n";
}

std::string ItemPageWriter::CategoryMarker(const DemoListing& listing) const
{
    const std::string list = "//" + Market.SearchHost + "/list?";
    // "%5f" is an escaped underscore, so for category 1234 the parameter reads "item%5f1234" and
    // decodes to "item_1234".
    if (listing.CategoryStyle == CategoryForm::ListLink) {
        return "<div class=\"tb-breadcrumb\"><a href=\"" + list + "category=item%5f" +
               listing.CategoryId + "&from=item\">宝贝分类</a></div>\n";
    }
    // Here the id is ended by the closing quote of the value, not by "&". The link after it
    // repeats the id under another name, "cat", with a further parameter behind it.
    if (listing.CategoryStyle == CategoryForm::QuotedCategoryId) {
        return "<input type=\"hidden\" id=\"J_CategoryUrl\" value=\"" + list +
               "categoryId=" + listing.CategoryId + "\"><a class=\"tb-more\" href=\"" + list +
               "cat=" + listing.CategoryId + "&sort=sale\">同类热卖</a>\n";
    }
    // The remaining forms get no marker here, since ConfigScript writes the category for ScriptCid
    // and CategoryIdParam.
    return "";
}

std::string ItemPageWriter::Booth(const DemoListing& listing) const
{
    const std::string picture =
        Addresses.MainPictureAddress(listing.MainPicture) + listing.BoothSuffix;
    // This form has no J_ImgBooth id on its image; what marks the picture is the zoomInLink class
    // of the link around it.
    if (listing.PictureStyle == PictureForm::ZoomLink) {
        return "<div class=\"tb-booth tb-pic\"><a class=\"zoomInLink\" href=\"" +
               Addresses.ZoomAddress(listing) + "\" target=\"_blank\"><img alt=\"" + listing.Title +
               "\" src=\"" + picture + "\"></a></div>\n";
    }
    // No booth at all, so the item page shows no main picture and a reader has to turn to the
    // description.
    if (listing.PictureStyle == PictureForm::DescriptionOnly)
        return "";
    // An alt text without quotes ends at the next space.
    const std::string image =
        listing.UnquotedAlt
            ? "<img id=\"J_ImgBooth\" src=\"" + picture + "\" alt=" + listing.Title +
                  " data-size=\"400\">"
            : "<img id=\"J_ImgBooth\" alt=\"" + listing.Title + "\" src=\"" + picture + "\">";
    return "<div class=\"tb-booth tb-pic\"><a href=\"" + Addresses.ZoomAddress(listing) + "\">" +
           image + "</a></div>\n";
}

std::string ItemPageWriter::PriceBlock(const DemoListing& listing) const
{
    const std::string amount = Amount(listing);
    const std::string box =
        "<ul class=\"tb-meta\">\n<li id=\"J_StrPriceModBox\" "
        "class=\"tb-detail-price\"><span class=\"tb-property-type\">价格</span>";
    // Each form carries the same amount and differs in the tags, quoting or script around it. The
    // amount may be a range, so what stands there is not always one number.
    switch (listing.PriceStyle) {
    case PriceForm::PriceBox:
        return box + "<strong id=\"J_StrPrice\" >" + amount + "</strong></li>\n</ul>\n";
    // The currency sign has an element of its own, so the text of J_StrPrice starts with the sign
    // and the amount follows in the inner element.
    case PriceForm::PriceBoxMarkup:
        return box +
               "<strong id=\"J_StrPrice\"><em class=\"tb-rmb\">￥</em><em class=\"tb-rmb-num\">" +
               amount + "</em></strong></li>\n</ul>\n";
    // Upper-case tags and an id without quotes: valid HTML, but a plain search for id="J_StrPrice"
    // does not find it.
    case PriceForm::BareStrong:
        return "<div class=\"tb-price\">价格：<STRONG id=J_StrPrice>" + amount +
               "</STRONG> 元</div>\n";
    // The amount stands twice, as a script value and as visible text, and neither place uses the
    // J_StrPrice id.
    case PriceForm::DefaultItemPrice:
        return "<script>var TShop = {\"itemDO\":{\"itemId\":\"" + std::to_string(listing.Id) +
               "\",\"defaultItemPrice\":\"" + amount + "\",\"sellerId\":\"" + listing.SellerId +
               "\"}};</script>\n<div class=\"tm-price-panel\"><span class=\"tm-price\">" + amount +
               "</span></div>\n";
    case PriceForm::Emphasis:
        return "<div class=\"tm-price-panel\"><span class=\"tm-price-label\">价格</span><em>" +
               amount + "</em></div>\n";
    // A lower-case "em" with other text comes before the price, so a search that ignores case
    // meets the wrong element first.
    case PriceForm::UpperEmphasis:
        return "<div class=\"tb-promo\"><em>包邮</em></div>\n<div class=\"tb-price\">价格：<EM>" +
               amount + "</EM></div>\n";
    }
    // Reached for a value outside the cases above, which leaves the page without a price.
    return "";
}

std::string ItemPageWriter::SaleGroups(const DemoListing& listing) const
{
    std::string html;
    // Groups keep the listing's order. The postage block follows in any case, so a listing without
    // groups still gets that much.
    for (const DemoSaleGroup& group : listing.SaleGroups)
        html += SaleGroup(group);
    return html + "<dl class=\"tb-postage\"><dt>运费</dt><dd>" + listing.Location +
           " 至 全国 快递 0.00</dd></dl>\n";
}

std::string ItemPageWriter::Attributes(const DemoListing& listing) const
{
    switch (listing.Layout) {
    case AttributeLayout::TitledItems:
        return TitledItems(listing);
    // The one layout written by a member, because its dot picture needs a host from Market.
    case AttributeLayout::PlainItems:
        return PlainItems(listing);
    case AttributeLayout::NameRecords:
        return NameRecords(listing);
    case AttributeLayout::ParameterText:
        return ParameterText(listing);
    case AttributeLayout::SpecTable:
        return SpecTable(listing);
    }
    return "";
}

// Items whose name follows a small picture: the name starts after the picture tag's "\">".
std::string ItemPageWriter::PlainItems(const DemoListing& listing) const
{
    // The same small picture for every item, with its address built once before the loop.
    const std::string dot = "//" + Market.PictureHost("1") + "/tps/i1/dot.png";
    std::string items;
    for (const DemoAttribute& attribute : listing.Attributes) {
        items += "<li><img class=\"attr-dot\" src=\"" + dot + "\">" + attribute.Name + "：" +
                 attribute.Value + "</li>\n";
    }
    return "<div id=\"J_ItemAttributes\" class=\"ItemAttributes\"><ul class=\"attr-list\">\n" +
           items + "</ul></div>\n";
}

std::string ItemPageWriter::DescriptionPlaceholder(const DemoListing& listing) const
{
    std::string open = "<div id=\"J_DivItemDesc\" class=\"content\"";
    // Without a description the element is still written but carries no address. With the
    // ScriptString form the address is already in ConfigScript and is not repeated here.
    if (listing.Description != DescriptionForm::None &&
        listing.DescriptionAddressStyle == DescriptionAddressForm::Attribute)
        open += " data-url=\"" + Addresses.DescriptionAddress(listing) + "\"";
    // Outside the mall the marker is in the markup from the start, so it can be found without
    // running a script.
    if (!listing.Mall)
        return open + ">" + kDescriptionMarker + "</div>\n";
    // The mall's element starts empty and gets its text only when the script runs. The raw page
    // therefore holds just the escaped form, inside the script.
    return open + "></div>\n<script>document.getElementById(\"J_DivItemDesc\").innerHTML = \"" +
           kEscapedDescriptionMarker + "\";</script>\n";
}
