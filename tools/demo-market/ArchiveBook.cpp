/*
 * Computes the demo archives instead of storing them: an item follows entirely from the seed and
 * its position, so a list page and an item page built separately show the same data. Ids are the
 * position plus kFirstArchiveId, and Find() turns an id back into a position before it calls
 * Item().
 */
#include "ArchiveBook.h"

#include <cstdlib>

namespace {

constexpr int kPictureServers = 12;

std::string WithoutSpaces(const std::string& text)
{
    std::string kept;
    for (const char c : text) {
        if (c != ' ')
            kept += c;
    }
    return kept;
}

} // namespace

const std::vector<DemoSeller>& ArchiveBook::Sellers()
{
    static const std::vector<DemoSeller> sellers = {
        {"demo_seller", "演示卖家", kArchiveSize},
        {"demo_empty", "新开张卖家", 0},
    };
    return sellers;
}

const DemoSeller* ArchiveBook::SellerNamed(const std::string& login)
{
    for (const DemoSeller& seller : Sellers()) {
        if (seller.Login == login)
            return &seller;
    }
    return nullptr;
}

int ArchiveBook::PageCount(const DemoSeller& seller)
{
    // Rounds up: 34 items give (34 + 9) / 10 = 4 pages, and an empty archive gives 9 / 10 = 0.
    return (seller.ArchiveSize + kItemsPerPage - 1) / kItemsPerPage;
}

ArchivedItem ArchiveBook::Item(int index) const
{
    const int id = kFirstArchiveId + index;
    const DemoItem made = Items.Make(id);
    ArchivedItem item;
    item.Id = std::to_string(id);
    item.QuotedTitle = index % 4 != 1;
    // An unquoted attribute value ends at the first space, so titles written without quotes must
    // have none. This concerns positions 1, 5, 9 and so on.
    item.Title = item.QuotedTitle ? made.Title : WithoutSpaces(made.Title);
    static const ArchivePicture kPictures[] = {
        ArchivePicture::BeforeDescription, ArchivePicture::BeforeDescription,
        ArchivePicture::AfterDescription, ArchivePicture::BeforeDescription,
        ArchivePicture::Missing};
    item.Picture = kPictures[index % 5];
    // Servers run from 1 to 12: position 8 gets "9", position 9 gets "10".
    item.PictureServer = std::to_string(1 + index % kPictureServers);
    const std::string& file = made.PictureName;
    item.PicturePath = item.PictureServer + "/" + file.substr(0, file.rfind(".jpg"));
    item.CategoryId = index % 11 == 5 ? std::string() : made.CategoryId;
    item.Price = made.Price;
    item.PriceStyle = index % 4 == 2 ? ArchivePrice::Emphasis : ArchivePrice::StrongPrice;
    item.Location = index % 9 == 4 ? std::string() : made.Location;
    item.Notes = made.Notes;
    return item;
}

int ArchiveBook::Find(const DemoSeller& seller, const std::string& id, ArchivedItem& item) const
{
    // At most nine digits keep the number within the range of int for atoi.
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 9)
        return 0;
    const int index = std::atoi(id.c_str()) - kFirstArchiveId;
    // Comparing the text again refuses other spellings of a valid id: "030001" leads to position 0
    // but differs from "30001". On a refusal the caller's item is left untouched.
    if (index < 0 || index >= seller.ArchiveSize || std::to_string(index + kFirstArchiveId) != id)
        return 0;
    item = Item(index);
    return 1;
}
