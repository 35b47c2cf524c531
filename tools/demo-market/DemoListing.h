#pragma once

#include <string>
#include <vector>

// How an item page writes each of its facts. Every form is one the download's extraction reads;
// the catalogue holds items in each of them. Texts are UTF-8 here; pages are GBK.

enum class TitleForm
{
    LowerCase, // <title>
    UpperCase, // <TITLE>, as older pages wrote it
};

enum class PriceForm
{
    PriceBox,         // "J_StrPriceModBox" around <strong id="J_StrPrice" >12.00</strong>
    PriceBoxMarkup,   // the same box, the amount inside an emphasis of class "tb-rmb-num"
    BareStrong,       // <STRONG id=J_StrPrice>12.00</STRONG> without the box
    DefaultItemPrice, // script data "defaultItemPrice":"12.00"
    Emphasis,         // the page's first <em>12.00</em>
    UpperEmphasis,    // <EM>12.00</EM>, after a lower-case <em> that is not the price
};

enum class CategoryForm
{
    CategoryIdParam,  // "&categoryId=N&" in an address of the page's script
    QuotedCategoryId, // "categoryId=N" directly followed by the closing quote of an attribute
    ListLink,         // a category list link "category=item%5fN&"
    ScriptCid,        // script data " cid:'N'"
};

enum class PictureForm
{
    Booth,           // <img id="J_ImgBooth" src=...>
    ZoomLink,        // no booth; an anchor of class "zoomInLink" leading to the zoom page
    DescriptionOnly, // neither: the main picture is the description's first ".jpg" picture
};

enum class AttributeLayout
{
    TitledItems,   // <li title="&nbsp;V">N:&nbsp;V</li> (the mall: inside "newProGroup")
    PlainItems,    // <li><img ...>N：V</li>
    NameRecords,   // script data {"name":"N","value":"V"} (the mall: after "newProGroup")
    ParameterText, // plain text lines "N V" after "产品参数"
    SpecTable,     // a table without any attribute marker: the page is scanned by the template
};

enum class DescriptionForm
{
    None,    // the page names no description document
    Markup,  // var desc='<p>...</p>';
    Escaped, // var desc='&lt;p&gt;...&lt;/p&gt;';
};

enum class DescriptionAddressForm
{
    Attribute,    // data-url="//host/..." on the description's placeholder
    ScriptString, // a single-quoted script string, followed later by a double quote
};

// A picture on the picture servers: server number and the path after "/i<n>/".
struct DemoPicture
{
    enum class Tag
    {
        Plain,            // <img src="http://...">
        UpperCase,        // <IMG SRC="http://...">
        AfterLinkWithAlt, // an <img alt=...> without scheme inside a link to the shop
    };

    std::string Server;
    std::string Path; // "880001/TB2abc.jpg", "TB1abc.jpg"
    Tag Style = Tag::Plain;
};

struct DemoAttribute
{
    std::string Name;
    std::string Value;
    bool UpperCaseItem = false; // written as <LI title=...>
};

struct DemoSaleValue
{
    std::string ValueId; // "1627207:28320"
    std::string Name;
};

struct DemoSaleGroup
{
    std::string Label;
    std::vector<DemoSaleValue> Values;
    // >= 0: a "-1:-1" placeholder follows this many values, and the rest of the group stands in
    // the next "tb-prop tb-clear" block.
    int PlaceholderAfter = -1;
};

// Everything one item page of the catalogue shows, and how.
struct DemoListing
{
    int Id = 0;
    bool Mall = false; // on the mall's item host, loaded in a browser
    std::string SellerId;
    std::string ShopName;
    std::string Title;
    TitleForm TitleStyle = TitleForm::LowerCase;
    bool UnquotedAlt = false; // the booth's alt text without quotes (a title without spaces)
    std::string CategoryId;
    CategoryForm CategoryStyle = CategoryForm::CategoryIdParam;
    std::string Price;     // "128.00"
    std::string PriceHigh; // the top of a price range; empty: a single price
    PriceForm PriceStyle = PriceForm::PriceBox;
    DemoPicture MainPicture;
    std::string BoothSuffix; // thumbnail suffix of the booth picture ("_310x310.jpg"), or empty
    PictureForm PictureStyle = PictureForm::Booth;
    std::vector<DemoAttribute> Attributes;
    AttributeLayout Layout = AttributeLayout::TitledItems;
    std::vector<DemoSaleGroup> SaleGroups;
    std::string Location;
    std::vector<std::string> Notes;
    DescriptionForm Description = DescriptionForm::Markup;
    DescriptionAddressForm DescriptionAddressStyle = DescriptionAddressForm::Attribute;
    std::string DescriptionServer{"1"};
    std::vector<DemoPicture> DescriptionPictures; // in page order, repeats included
};
