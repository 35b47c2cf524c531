#pragma once

class CommandLine;

// kelvo-cli extract PAGE [--url URL] [--text TEXTFILE] [--title TITLE]
// Runs on a saved item page (GBK bytes; for a mall address the body HTML, with TEXTFILE its
// plain text) the extraction a download runs, with "./set.txt" and "./moban/", and prints one
// "Name<TAB>value" line per result in UTF-8. Exit status 0 when the page could be read.
int RunExtractCommand(const CommandLine& line);
