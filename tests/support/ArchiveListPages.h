#pragma once

#include "platform/CodePage.h"

#include <string>
#include <vector>

// Small archive list pages as the hidden browser hands out their body mark-up (GBK): a seller
// menu of more than 2000 bytes, the rows, the pager and the footer.
namespace ArchiveListPages {

enum class Picture
{
    Before, // the small picture before the "=desc" link
    After,
    Missing,
};

struct Row
{
    std::string Id;
    std::string Title; // UTF-8
    bool Quoted{true};
    Picture Place{Picture::Before};
    std::string PicturePath{"1/T1pic"};
};

inline std::string ItemAddress(const std::string& id)
{
    return "http://upload.taobao.com/auction/item_detail-0dbh-" + id + ".jhtml";
}

inline std::string RowHtml(const Row& row)
{
    const std::string title = row.Quoted ? "\"" + row.Title + "\"" : row.Title;
    const std::string picture = "<td><img src=\"http://img01.taobaocdn.com/bao/uploaded/i" +
                                row.PicturePath + ".jpg_sum.jpg\"></td>";
    std::string html = "<tr class=\"with-sid\"><td><a title=" + title + " href=\"" +
                       ItemAddress(row.Id) + "\" target=\"_blank\">" + row.Title + "</a></td>";
    if (row.Place == Picture::Before)
        html += picture;
    html += "<td><a href=\"" + ItemAddress(row.Id) + "?part=desc\">desc</a></td>";
    if (row.Place == Picture::After)
        html += picture;
    return html + "</tr>\n";
}

// Page number of pages (0: no pager at all); nextPage: the pager offers "下一页".
inline std::string ListPage(int number, const std::vector<Row>& rows, bool nextPage,
                            const std::string& extra = {})
{
    std::string html = "<div class=\"menu\">" + std::string(2100, 'm') + "</div>\n<table>\n";
    for (const Row& row : rows)
        html += RowHtml(row);
    html += "</table>\n" + extra;
    if (number > 0) {
        const std::string n = std::to_string(number);
        html += "<div class=\"pagination\"><span class=\"curr-page\"><a class=\"selected\" "
                "href=\"javascript:gotoPage('" +
                n + "')\">" + n + "</a></span>";
        if (nextPage)
            html +=
                "<a href=\"javascript:gotoPage('" + std::to_string(number + 1) + "')\">下一页</a>";
        html += "</div>\n";
    }
    return CodePage::Utf8ToGbk(html + "<div id=\"footer\">关于淘宝 | 版权所有</div>\n");
}

} // namespace ArchiveListPages
