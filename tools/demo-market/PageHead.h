#pragma once

#include <string>

// The opening of every HTML page of the simulator, up to and including "<body>": the doctype, the
// GBK charset and the title element (upper-case tags as older item pages wrote them).
std::string PageHead(const std::string& title, bool upperCaseTitle = false);
