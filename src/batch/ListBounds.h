#pragma once

#include <cstddef>
#include <string>
#include <vector>

// How far a list of a shop or of the seller's archive goes, whatever its pages say. A page gives
// at most ItemsPerPage items, and an item whose title or link is longer than PieceBytes is passed
// over, so a page costs time and memory in proportion to its size. A synchronisation reads at
// most PageLimit pages, and a page that lists exactly the items of the page before it ends the
// list, as the list's end text does: a list address whose every page number answers the same
// page, or a pager that always shows another page, ends by itself.
class ListBounds
{
public:
    static constexpr int ItemsPerPage = 200;
    static constexpr std::size_t PieceBytes = 2048;
    static constexpr int PageLimit = 1000;

    // Whether the piece of a page from begin up to end is short enough to be listed.
    static bool FitsPiece(long begin, long end);
    // The status a synchronisation stops with once it has read PageLimit pages.
    static std::string PageLimitText();

    // What follows a page that did not end the list by what it says (its end text, no next page).
    enum class Verdict
    {
        // The list may go on to its next page.
        GoOn,
        // The page lists the items of the page before again: they are not listed twice, and the
        // list has ended as at its end text.
        Repeated,
        // PageLimit pages read: the synchronisation stops with PageLimitText(), and stays
        // stopped until it starts anew.
        PageLimitMet,
    };

    // A synchronisation starts: no page read yet. A pause does not start one anew.
    void Restart();
    // A page has been read that lists these item addresses, in this order. A page without items
    // repeats one without items too: a list of empty pages gets nowhere either.
    Verdict PageRead(std::vector<std::string> addresses);

private:
    int m_pagesRead{0};
    std::vector<std::string> m_pageBefore;
};
