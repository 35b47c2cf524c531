/*
 * Answers a search by walking the catalogue's ids in a fixed order, looking up each listing and
 * keeping those whose title matches, then writes them as a list or says that nothing was found. No
 * index or cache is kept, so each search repeats the lookups.
 */
#include "SearchPageWriter.h"

#include "GbkPage.h"
#include "PageHead.h"

namespace {

// Every id of the catalogue in the order the search lists them.
std::vector<int> CatalogueIds()
{
    std::vector<int> ids;
    for (int id = 1; id <= ListingBook::kSimpleItemLimit; ++id)
        ids.push_back(id);
    // False comes first, which puts the marketplace's items before the mall's.
    for (const bool mall : {false, true}) {
        const std::vector<int> features = ListingBook::FeatureIds(mall);
        ids.insert(ids.end(), features.begin(), features.end());
    }
    return ids;
}

} // namespace

std::vector<DemoListing> SearchPageWriter::MatchingListings(const SearchQuery& query) const
{
    std::vector<DemoListing> found;
    DemoListing listing;
    for (const int id : CatalogueIds()) {
        // Checked before the lookup, so the walk ends at the limit: once 48 simple items match, no
        // feature item is reached.
        if (found.size() == kMaxResults)
            break;
        if (Listings.FindAnywhere(id, listing) && query.Matches(listing.Title))
            found.push_back(listing);
    }
    return found;
}

std::string SearchPageWriter::ResultEntry(const DemoListing& listing) const
{
    // The prefix supplies only the scheme, so the item address must begin with "//".
    return "<li class=\"item\"><a class=\"item-name\" href=\"http:" +
           Addresses.ItemAddress(listing) + "\" target=\"_blank\">" + listing.Title +
           "</a> <span class=\"price\">￥" + listing.Price + "</span></li>\n";
}

std::string SearchPageWriter::ResultsPage(const SearchQuery& query) const
{
    // Escaped once for every place it is shown; matching works on the query itself.
    const std::string shown = AttributeText(query.Text());
    std::string html = PageHead(shown + " - 淘宝网搜索") + "<h1 class=\"search-hd\">" +
                       (shown.empty() ? std::string("全部宝贝") : "“" + shown + "”的搜索结果") +
                       "</h1>\n";
    const std::vector<DemoListing> found = MatchingListings(query);
    if (found.empty()) {
        html += "<div class=\"no-result\">没有找到与“" + shown + "”相关的宝贝</div>\n";
    } else {
        html += "<ul class=\"search-items\">\n";
        for (const DemoListing& listing : found)
            html += ResultEntry(listing);
        html += "</ul>\n";
    }
    return html + "</body>\n</html>\n";
}
