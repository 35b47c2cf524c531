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
// Wrong usage gives exit status 2.
int RunPackageCommand(const CommandLine& line);
