/*
 * Trims the outer spaces, then takes an inner space as the sign of words and address punctuation
 * as the sign of an address.
 */
#include "TypedWords.h"

#include <algorithm>
#include <cctype>

namespace TypedWords {

bool AreSearchWords(const std::string& typed)
{
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    const std::string text = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    if (text.find(' ') != std::string::npos)
        return true;
    std::string lower = text;
    // std::tolower is undefined for negative values, so bytes above 127 go in as unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find_first_of(".:/") == std::string::npos && lower != "localhost";
}

} // namespace TypedWords
