#pragma once

#include <string>

// What the address bar was given: an address to go to, or words to search the marketplace for.
namespace TypedWords {

// Words are a text that holds a space, or that has no ".", ":" or "/" and is not "localhost" (in
// any case): "dress red", "连衣裙", "intranet". Spaces around the text do not count, so a pasted
// address with a space at its end is still an address; a text of spaces only is no words either.
bool AreSearchWords(const std::string& typed);

} // namespace TypedWords
