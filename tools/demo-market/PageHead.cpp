/*
 * Wraps the title in the fixed opening mark-up; it is inserted as given, so callers must escape
 * it.
 */
#include "PageHead.h"

std::string PageHead(const std::string& title, bool upperCaseTitle)
{
    const std::string titleElement =
        upperCaseTitle ? "<TITLE>" + title + "</TITLE>" : "<title>" + title + "</title>";
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"gbk\">\n" + titleElement +
           "\n</head>\n<body>\n";
}
