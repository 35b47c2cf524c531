#pragma once

#include <string>

// The fields of the item being copied. One record is shared by the main frame, the dialogs and
// their workers; every field holds GBK bytes exactly as they stand in the page, and positions in
// them are byte offsets.
struct ItemRecord
{
    std::string CategoryId;      // marketplace category id, as digits
    std::string PageText;        // the page being read: body markup or a fetched body
    std::string DescriptionHtml; // the item description
    std::string AttributeBlock;  // the attribute section of the item page
    std::string PictureName;     // file name of the main picture
    std::string Price;           // price text
    std::string Location;        // location text of an archived item
    std::string TitleOverride;   // title chosen by the caller; empty: take it from the page
};
