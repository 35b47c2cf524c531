/*
 * Answers the requests that depend on a login: the login host's form and, for a seller named by
 * the cookie, the archive pages. Find settles host, path and method first, then the login, then
 * the page; a result of 0 leaves page untouched. An item page can still end in 0 after the login
 * check, when its id is malformed or not found for that seller.
 */
#include "SellerDesk.h"

#include "GbkPage.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

bool IsArchivePath(const std::string& path)
{
    const size_t prefix = std::strlen(ArchivePageWriter::kItemPrefix);
    return path == ArchivePageWriter::kHistoryPath || path == ArchivePageWriter::kListPath ||
           path.compare(0, prefix, ArchivePageWriter::kItemPrefix) == 0;
}

// A page number of at most 4 digits, 1 when there is none, 0 for anything else.
int PageNumber(const std::string& text)
{
    if (text.empty())
        return 1;
    // Four digits keep atoi far from overflow; a written "0" also comes out as 0, the same as bad
    // text.
    if (text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::atoi(text.c_str());
}

} // namespace

// Pages and Login are built from the member Market, since the parameter has been moved from by
// then; Market therefore has to stay declared before them.
SellerDesk::SellerDesk(MarketSettings market, uint64_t seed)
    : Market(std::move(market)), Archive(seed), Pages(Market, Archive), Login(Market)
{
}

int SellerDesk::Find(const RequestTarget& target, const SellerVisit& visit, MarketPage& page) const
{
    if (target.Host() == Market.LoginHost && target.Path() == SellerLogin::kLoginPath) {
        page = visit.Posted ? Login.Submit(visit.Form) : Login.FormPage(target);
        return 1;
    }
    if (visit.Posted || target.Host() != Market.ArchiveHost || !IsArchivePath(target.Path()))
        return 0;
    const DemoSeller* seller = SellerLogin::SellerOf(visit.Cookies);
    if (!seller) {
        page = RedirectPage(Login.LoginAddress("http://" + target.Host() + target.PathAndQuery()));
        return 1;
    }
    if (target.Path() == ArchivePageWriter::kHistoryPath) {
        page = RedirectPage(Pages.ListAddress());
        return 1;
    }
    if (target.Path() == ArchivePageWriter::kListPath) {
        page = GbkHtml(200, Pages.ListPage(*seller, PageNumber(target.Param("page"))));
        return 1;
    }
    return ArchiveItemPage(target.Path(), *seller, page);
}

int SellerDesk::ArchiveItemPage(const std::string& path, const DemoSeller& seller,
                                MarketPage& page) const
{
    const size_t prefix = std::strlen(ArchivePageWriter::kItemPrefix);
    const size_t suffix = std::strlen(ArchivePageWriter::kItemSuffix);
    // A path longer than prefix and suffix together leaves at least one character of id between
    // them, and the two cannot overlap.
    if (path.size() <= prefix + suffix ||
        path.compare(path.size() - suffix, suffix, ArchivePageWriter::kItemSuffix) != 0)
        return 0;
    ArchivedItem item;
    if (!Archive.Find(seller, path.substr(prefix, path.size() - prefix - suffix), item))
        return 0;
    page = GbkHtml(200, Pages.ItemPage(seller, item));
    return 1;
}
