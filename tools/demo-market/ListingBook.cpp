#include "ListingBook.h"

#include <cstdlib>
#include <iterator>

namespace {

using Tag = DemoPicture::Tag;

struct Feature
{
    int Id;
    bool Mall;
    void (*Shape)(DemoListing&, const DemoItem&);
};

std::string PriceAbove(const std::string& price, int step)
{
    return std::to_string(std::atoi(price.c_str()) + step) + ".00";
}

std::string SellerPath(const DemoListing& listing, const std::string& name)
{
    return listing.SellerId + "/" + name;
}

DemoPicture DescriptionPicture(const DemoListing& listing, const std::string& server,
                               const std::string& name, Tag style = Tag::Plain)
{
    return {server, SellerPath(listing, name), style};
}

// Free brands, list items with titles, a price range in the price box, a thumbnail in the
// booth, a placeholder block in the first sale group, and every picture case of a description.
void MarketDress(DemoListing& listing, const DemoItem& item)
{
    listing.Title = item.Style + " 依恋夏季雪纺连衣裙 碎花中长裙 D" + std::to_string(item.Id);
    listing.CategoryId = "50010850";
    listing.PriceHigh = PriceAbove(listing.Price, 30);
    listing.BoothSuffix = "_310x310.jpg";
    listing.Attributes = {{"材质", "雪纺"},         {"袖长", "短袖"},
                          {"风格", "通勤 复古"},    {"年份季节", "2024年夏季"},
                          {"年份季节", "夏装新款"}, {"货号", "D" + std::to_string(item.Id)},
                          {"品牌", "依恋"},         {"商标", "依恋"},
                          {"裙长", "中长裙", true}};
    listing.SaleGroups = {
        {"颜色分类", {{"1627207:28320", "白色"}, {"1627207:28341", "黑色"}}, 1},
        {"尺码", {{"20509:28314", "S"}, {"20509:28315", "M"}, {"20509:28316", "L"}}}};
    const std::vector<std::string>& stems = item.PictureStems;
    const DemoPicture repeated = DescriptionPicture(listing, "1", stems[0] + ".jpg");
    listing.DescriptionPictures = {
        repeated,
        DescriptionPicture(listing, "2", stems[1] + ".jpg_620x10000.jpg"),
        repeated,
        DescriptionPicture(listing, "2", stems[2] + ".jpg", Tag::AfterLinkWithAlt),
        DescriptionPicture(listing, "3", stems[3] + ".png"),
        repeated,
        DescriptionPicture(listing, "4", stems[4] + ".JPG")};
}

// Listed brand, list items without titles, the price as emphasis mark-up in the box, a category
// id ended by a quote, an unquoted alt text, an escaped description.
void MarketPhone(DemoListing& listing, const DemoItem& item)
{
    listing.Title = item.Style + "华为Mate60Pro全网通5G手机";
    listing.Price = PriceAbove(item.Price, 4000);
    listing.UnquotedAlt = true;
    listing.CategoryId = "1512";
    listing.CategoryStyle = CategoryForm::QuotedCategoryId;
    listing.PriceStyle = PriceForm::PriceBoxMarkup;
    listing.MainPicture.Server = "2";
    listing.BoothSuffix.clear();
    listing.Layout = AttributeLayout::PlainItems;
    listing.Attributes = {{"品牌", "Huawei/华为"},         {"型号", "Mate60Pro"},
                          {"网络类型", "5G全网通 无锁版"}, {"操作系统", "HarmonyOS"},
                          {"屏幕尺寸", "6.7英寸"},         {"机身内存", "512GB"},
                          {"上市时间", "2023年"}};
    listing.SaleGroups = {{"机身颜色",
                           {{"1627207:28341", "雅丹黑"},
                            {"1627207:28320", "白沙银"},
                            {"1627207:3232483", "南糯紫"}}}};
    listing.Description = DescriptionForm::Escaped;
    listing.DescriptionServer = "2";
    const std::vector<std::string>& stems = item.PictureStems;
    const DemoPicture repeated = DescriptionPicture(listing, "2", stems[0] + ".jpg");
    listing.DescriptionPictures = {repeated, repeated,
                                   DescriptionPicture(listing, "3", stems[1] + ".PNG"),
                                   DescriptionPicture(listing, "4", stems[2] + ".jpg_430x430.jpg")};
}

// Brand typed for want of a brand file, with model and series; plain text parameters; the
// category in script data; no booth but a zoom link; a description address in a script string.
void MarketShoes(DemoListing& listing, const DemoItem& item)
{
    listing.Title = item.Style + " 李宁韦德之道篮球鞋 男款 A" + std::to_string(item.Id);
    listing.TitleStyle = TitleForm::UpperCase;
    listing.CategoryId = "50012043";
    listing.CategoryStyle = CategoryForm::ScriptCid;
    listing.PriceHigh = PriceAbove(listing.Price, 60);
    listing.PriceStyle = PriceForm::BareStrong;
    listing.MainPicture.Server = "3";
    listing.BoothSuffix = "_310x310.jpg";
    listing.PictureStyle = PictureForm::ZoomLink;
    listing.Layout = AttributeLayout::ParameterText;
    listing.Attributes = {{"品牌", "李宁"},      {"型号", "ARHS001"},  {"系列", "韦德之道"},
                          {"鞋面材质", "网布"},  {"闭合方式", "系带"}, {"适用场地", "篮球"},
                          {"功能", "透气 减震"}, {"货号", "ABAR001"}};
    listing.SaleGroups = {
        {"颜色分类", {{"1627207:28341", "黑色"}, {"1627207:28320", "白色"}}},
        {"鞋码",
         {{"20549:29526", "40"}, {"20549:29527", "41"}, {"20549:29528", "42"}, {"29529", "均码"}}}};
    listing.DescriptionAddressStyle = DescriptionAddressForm::ScriptString;
    listing.DescriptionServer = "3";
    listing.DescriptionPictures = {
        DescriptionPicture(listing, "3", item.PictureStems[0] + ".jpg"),
        DescriptionPicture(listing, "1", item.PictureStems[1] + ".jpeg")};
}

// A game card (a category that is never written into a data package): script name records, a
// category list link, a price range as the first emphasis, no picture on the page.
void MarketGameCard(DemoListing& listing, const DemoItem& item)
{
    listing.Title = item.Style + " 网易一卡通50元 梦幻西游点卡 卡密";
    listing.CategoryId = "111404";
    listing.Price = std::to_string(45 + std::atoi(item.Price.c_str()) % 5) + ".00";
    listing.CategoryStyle = CategoryForm::ListLink;
    listing.PriceHigh = PriceAbove(listing.Price, 3);
    listing.PriceStyle = PriceForm::Emphasis;
    listing.PictureStyle = PictureForm::DescriptionOnly;
    listing.Layout = AttributeLayout::NameRecords;
    listing.Attributes = {
        {"游戏名称", "梦幻西游"}, {"面值", "50元"}, {"充值方式", "卡密"}, {"品牌", "网易游戏"}};
    listing.SaleGroups.clear();
    listing.Description = DescriptionForm::Escaped;
    listing.DescriptionServer = "4";
    listing.DescriptionPictures = {
        DescriptionPicture(listing, "4", item.PictureStems[0] + ".jpg", Tag::UpperCase),
        DescriptionPicture(listing, "4", item.PictureStems[1] + ".png")};
    listing.MainPicture = listing.DescriptionPictures.front();
}

// No attribute section at all (the page is scanned by the template), the price as an upper-case
// emphasis after another emphasis, and no description address.
void MarketSpecPhone(DemoListing& listing, const DemoItem& item)
{
    listing.Title = item.Style + " 华为畅享70 老人学生备用机 P" + std::to_string(item.Id);
    listing.Price = PriceAbove(item.Price, 500);
    listing.CategoryId = "1512";
    listing.PriceStyle = PriceForm::UpperEmphasis;
    listing.MainPicture.Server = "5";
    listing.BoothSuffix = "_460x460.jpg";
    listing.Layout = AttributeLayout::SpecTable;
    listing.Attributes = {{"网络类型", "4G全网通"},
                          {"版本", "无锁版"},
                          {"操作系统", "Android"},
                          {"机身内存", "128GB"},
                          {"屏幕尺寸", "6.5英寸"}};
    listing.SaleGroups.clear();
    listing.Description = DescriptionForm::None;
    listing.DescriptionPictures.clear();
}

// Mall: listed brand in the parameter group, the price in the page's script data as a range, a
// category list link, the mall's thumbnail name.
void MallPhone(DemoListing& listing, const DemoItem& item)
{
    listing.Title = item.Style + " Apple/苹果 iPhone 15 Pro 256GB 5G手机";
    listing.CategoryId = "1512";
    listing.CategoryStyle = CategoryForm::ListLink;
    listing.Price = PriceAbove(item.Price, 6000);
    listing.PriceHigh = PriceAbove(listing.Price, 1000);
    listing.PriceStyle = PriceForm::DefaultItemPrice;
    listing.MainPicture.Server = "6";
    listing.BoothSuffix = "_430x430q90.jpg";
    listing.Attributes = {
        {"品牌", "Apple/苹果"}, {"型号", "iPhone 15 Pro"}, {"网络类型", "5G全网通 无锁版"},
        {"机身内存", "256GB"},  {"操作系统", "iOS"},       {"屏幕尺寸", "6.1英寸"}};
    listing.SaleGroups = {
        {"机身颜色", {{"1627207:3232483", "原色钛金属"}, {"1627207:3232484", "黑色钛金属"}}},
        {"套餐类型",
         {{"5919063:6536025", "官方标配"},
          {"5919063:3266779", "套餐一"},
          {"5919063:3266781", "套餐二"}}}};
    listing.DescriptionServer = "6";
    const DemoPicture repeated = DescriptionPicture(listing, "6", item.PictureStems[0] + ".jpg");
    listing.DescriptionPictures = {repeated, repeated,
                                   DescriptionPicture(listing, "6", item.PictureStems[1] + ".png")};
}

// Mall: plain text parameters, typed brand, the first emphasis as the price, the category in
// script data, a zoom link to a picture in a seller's folder, an escaped description whose
// address stands in a script string.
void MallShoes(DemoListing& listing, const DemoItem& item)
{
    listing.Title = item.Style + " 安踏KT9汤普森篮球鞋 男 实战球鞋";
    listing.CategoryId = "50012043";
    listing.CategoryStyle = CategoryForm::ScriptCid;
    listing.Price = PriceAbove(item.Price, 300);
    listing.PriceStyle = PriceForm::Emphasis;
    listing.MainPicture = {"7", SellerPath(listing, item.PictureName)};
    listing.BoothSuffix = "_430x430q90.jpg";
    listing.PictureStyle = PictureForm::ZoomLink;
    listing.Layout = AttributeLayout::ParameterText;
    listing.Attributes = {{"品牌", "安踏"},     {"型号", "KT9"},        {"系列", "汤普森"},
                          {"鞋面材质", "真皮"}, {"闭合方式", "魔术贴"}, {"适用场地", "健身"},
                          {"功能", "耐磨"}};
    listing.SaleGroups = {{"鞋码", {{"20549:29526", "40"}, {"20549:29527", "41"}}}};
    listing.Description = DescriptionForm::Escaped;
    listing.DescriptionAddressStyle = DescriptionAddressForm::ScriptString;
    listing.DescriptionServer = "7";
    listing.DescriptionPictures = {DescriptionPicture(listing, "7", item.PictureStems[0] + ".JPG"),
                                   DescriptionPicture(listing, "7", item.PictureStems[1] + ".jpg")};
}

// Mall: name records after the parameter group, free brands named two ways, the price as
// emphasis mark-up in the box, three sale groups.
void MallDress(DemoListing& listing, const DemoItem& item)
{
    listing.Title = item.Style + " Vero Moda真丝无袖长裙 甜美气质连衣裙";
    listing.CategoryId = "50010850";
    listing.PriceStyle = PriceForm::PriceBoxMarkup;
    listing.MainPicture.Server = "8";
    listing.BoothSuffix.clear();
    listing.Layout = AttributeLayout::NameRecords;
    listing.Attributes = {{"材质", "真丝"}, {"袖长", "无袖"},          {"裙长", "长裙"},
                          {"风格", "甜美"}, {"适用年龄", "18-24周岁"}, {"品牌", "Vero Moda"},
                          {"牌子", "VM"}};
    listing.SaleGroups = {
        {"颜色分类", {{"1627207:28320", "白色"}, {"1627207:28341", "黑色"}}},
        {"尺码", {{"20509:28314", "S"}, {"20509:28315", "M"}}},
        {"款式", {{"122216586:3223456", "常规款"}, {"122216586:3223457", "加长款"}}}};
    listing.DescriptionServer = "8";
    listing.DescriptionPictures = {
        DescriptionPicture(listing, "8", item.PictureStems[0] + ".jpg"),
        DescriptionPicture(listing, "8", item.PictureStems[1] + ".jpg_760x760.jpg")};
}

const Feature kFeatures[] = {
    {1001, false, MarketDress},    {1002, false, MarketPhone},     {1003, false, MarketShoes},
    {1004, false, MarketGameCard}, {1005, false, MarketSpecPhone}, {2001, true, MallPhone},
    {2002, true, MallShoes},       {2003, true, MallDress},
};

} // namespace

DemoListing ListingBook::Simple(int id) const
{
    const DemoItem item = Items.Make(id);
    DemoListing listing;
    listing.Id = id;
    listing.SellerId = std::to_string(880000 + id % 7);
    listing.ShopName = item.Brand + "小店";
    listing.Title = item.Title;
    listing.CategoryId = item.CategoryId;
    listing.Price = item.Price;
    listing.MainPicture = {"1", item.PictureName};
    listing.BoothSuffix = "_400x400.jpg";
    std::string colours;
    DemoSaleGroup colourGroup{"颜色分类", {}};
    for (size_t i = 0; i < item.Colours.size(); ++i) {
        colours += (i == 0 ? "" : " ") + item.Colours[i];
        colourGroup.Values.push_back({"1627207:" + std::to_string(28320 + i), item.Colours[i]});
    }
    listing.Attributes = {
        {"品牌", item.Brand}, {"颜色分类", colours}, {"货号", "K" + std::to_string(100 + id)}};
    listing.SaleGroups = {colourGroup};
    listing.Location = item.Location;
    listing.Notes = item.Notes;
    listing.DescriptionPictures = {{"1", SellerPath(listing, item.PictureStems[0] + ".jpg")},
                                   {"1", SellerPath(listing, item.PictureStems[1] + ".jpg")}};
    return listing;
}

int ListingBook::Find(int id, bool mall, DemoListing& listing) const
{
    if (!mall && id >= 1 && id <= kSimpleItemLimit) {
        listing = Simple(id);
        return 1;
    }
    for (const Feature& feature : kFeatures) {
        if (feature.Id == id && feature.Mall == mall) {
            listing = Simple(id);
            listing.Mall = mall;
            feature.Shape(listing, Items.Make(id));
            return 1;
        }
    }
    return 0;
}

int ListingBook::FindAnywhere(int id, DemoListing& listing) const
{
    return Find(id, false, listing) || Find(id, true, listing);
}

std::vector<int> ListingBook::FeatureIds(bool mall)
{
    std::vector<int> ids;
    for (const Feature& feature : kFeatures) {
        if (feature.Mall == mall)
            ids.push_back(feature.Id);
    }
    return ids;
}
