/*
 * Pulls records out of one page's mark-up by searching for fixed markers, without building a tree.
 * HistoryListFlow checks first that the footer has arrived, then reads the pager's number, takes
 * items until none is left, and asks about a following page. Rows are read front to back through
 * m_scan, which moves past each row's link whether or not that row is accepted. CutRow turns a
 * located row into a record, and FindPicturePath finds its optional picture part.
 */
#include "HistoryListPageScan.h"

#include "ArchiveKey.h"
#include "ListBounds.h"
#include "extract/CharacterReferences.h"
#include "extract/MarkerSearch.h"

namespace {

constexpr std::string_view Footer = "\xb0\xe6\xc8\xa8\xcb\xf9\xd3\xd0"; // 版权所有
constexpr std::string_view NextPageLink = "\xcf\xc2\xd2\xbb\xd2\xb3";   // 下一页
constexpr std::string_view NothingFound =
    "\xc3\xbb\xd3\xd0\xd5\xd2\xb5\xbd\xb7\xfb\xba\xcf\xcc\xf5\xbc\xfe\xb5\xc4\xb1"
    "\xa6\xb1\xb4"; // 没有找到符合条件的宝贝
constexpr std::string_view PictureStart = "/bao/uploaded/i";
constexpr std::string_view PictureEnd = ".jpg_sum.jpg";
// Rows are searched from here on, the pager from PagerSearch on.
constexpr long FirstItemSearch = 2000;
constexpr long PagerSearch = 200;
// The longest page number taken from a pager.
constexpr std::size_t PageDigits = 6;

// The title attribute's value: a quoted value ends with its quote and a blank before "href=",
// an unquoted one with the blank alone.
std::string TitleOf(std::string value)
{
    // The six bytes of "Foo" with both quotes and the blank lose one in front and two behind,
    // leaving 3; below 3 bytes the unsigned subtraction would wrap.
    if (!value.empty() && value.front() == '"')
        return value.size() < 3 ? std::string() : value.substr(1, value.size() - 3);
    if (!value.empty())
        value.pop_back();
    return value;
}

} // namespace

// The page is held by reference, so it must outlive the scan and stay unchanged while markers are
// searched.
HistoryListPageScan::HistoryListPageScan(const std::string& page, const MarketSettings& market)
    : m_page(page), m_itemPrefix(ArchiveKey::ItemPrefix(market)), m_row(page, "with-sid"),
      m_title(page, "title="), m_link(page, "href="), m_quote(page, "\""),
      m_description(page, "=desc"), m_pictureStart(page, PictureStart),
      m_pictureEnd(page, PictureEnd), m_scan(FirstItemSearch)
{
}

// Before the footer is there, a missing next-page link proves nothing: a half-loaded page would
// pass for the last one.
bool HistoryListPageScan::IsWhole() const
{
    return MarkerSearch::Contains(m_page, Footer);
}

int HistoryListPageScan::PageNumber(int current) const
{
    const long pager = MarkerSearch::Find(m_page, "curr-page", PagerSearch);
    const long selected = pager < 0 ? -1 : MarkerSearch::Find(m_page, "selected", pager + 2);
    const long call = selected < 0 ? -1 : MarkerSearch::Find(m_page, "gotoPage", selected + 2);
    const long end = call < 0 ? -1 : MarkerSearch::Find(m_page, "')", call + 2);
    if (end < 0)
        return current;
    // The call's name with its bracket and quote is 10 bytes, so "gotoPage('12')" yields 12; at
    // most six digits keep stoi from overflowing.
    const std::string digits = MarkerSearch::Cut(m_page, call + 10, end);
    if (digits.empty() || digits.size() > PageDigits ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return current;
    return std::stoi(digits);
}

bool HistoryListPageScan::HasNextPage() const
{
    return MarkerSearch::Contains(m_page, NextPageLink);
}

bool HistoryListPageScan::SaysNothingFound() const
{
    return MarkerSearch::Find(m_page, NothingFound) > 0;
}

bool HistoryListPageScan::Next(ListRecord& item)
{
    while (m_items < ListBounds::ItemsPerPage) {
        const long row = m_row.Find(m_scan);
        const long title = row < 0 ? -1 : m_title.Find(row);
        const long link = title < 0 ? -1 : m_link.Find(title + 10);
        // The opening quote stands at link + 5; starting beyond it makes the quote found the
        // closing one.
        const long linkEnd = link < 0 ? -1 : m_quote.Find(link + 15);
        if (linkEnd < 0)
            return false;
        // Set before the row is judged, so a rejected row is not found again and cannot hold the
        // loop.
        m_scan = linkEnd;
        if (CutRow(row, title, link, linkEnd, item)) {
            ++m_items;
            return true;
        }
    }
    return false;
}

bool HistoryListPageScan::CutRow(long row, long title, long link, long linkEnd, ListRecord& item)
{
    long pictureBegin = 0;
    long pictureEnd = 0;
    const bool picture =
        FindPicturePath(linkEnd, m_description.Find(row), pictureBegin, pictureEnd);
    if (!ListBounds::FitsPiece(title + 6, link) || !ListBounds::FitsPiece(link + 6, linkEnd) ||
        (picture && !ListBounds::FitsPiece(pictureBegin, pictureEnd)))
        return false;
    item.Title = CharacterReferences::Decode(TitleOf(MarkerSearch::Cut(m_page, title + 6, link)));
    item.Address = MarkerSearch::Cut(m_page, link + 6, linkEnd);
    if (picture)
        item.Address += "&" + MarkerSearch::Cut(m_page, pictureBegin, pictureEnd);
    MarkerSearch::RemoveAll(item.Address, m_itemPrefix);
    MarkerSearch::RemoveAll(item.Address, ".jhtml");
    // Stripped already here, so the entry listed now equals the one the list file gives back
    // later.
    ListFile::RemoveSeparators(item.Title);
    ListFile::RemoveSeparators(item.Address);
    // On false item already holds the rejected row's text; only a true result makes it usable.
    return ArchiveKey::Split(item.Address).HasArchiveId();
}

bool HistoryListPageScan::FindPicturePath(long linkEnd, long description, long& begin, long& end)
{
    const long start = m_pictureStart.Find(linkEnd);
    // With no "=desc" ahead description is negative, so any start fails here and the row goes
    // without a picture.
    if (start <= 0 || start >= description)
        return false;
    // The start marker is 15 bytes: "/bao/uploaded/i1/ab.jpg_sum.jpg" gives "1/ab".
    end = m_pictureEnd.Find(start + 15);
    begin = start + 15;
    return end >= 0 && end <= description;
}
