#pragma once

class CommandLine;

// kelvo-cli package
// Lists the rows of the working folder's data package, one line each: file, TAB, row number,
// TAB, title, TAB, price, TAB, category, TAB, its problems as short words separated by commas
// (UTF-8); a summary on standard error. Exit status 0 when no row has a problem, 1 when any has
// or a package file cannot be read.
//
// kelvo-cli package remove FILE:ROW...
// Takes the rows named ("1.csv:3 2.csv:17") out of the package. Exit status 0 when every row
// named was taken out, 1 otherwise: a row that does not exist is named on standard error and
// nothing is taken out; while a download writes into the folder nothing is either.
//
// kelvo-cli package title FILE:ROW TEXT
// kelvo-cli package replace FIND REPLACEMENT [FILE:ROW...]
// kelvo-cli package price PERCENT|=PRICE FILE:ROW...
// Change a row's title, replace a text in the titles of the rows named (every row when none is),
// or change the prices of the rows named by a percentage from 1 to 1000 ("110" or "110%") or to
// one price ("=59.90"), their combination prices with them. Texts are UTF-8. Each changed row is
// printed as "FILE:ROW", TAB, the title or price before, " → ", after. Exit status 0 when all
// asked was done, 1 when nothing was changed (why on standard error).
//
// Wrong usage gives exit status 2.
int RunPackageCommand(const CommandLine& line);
