#pragma once

#include <string>

// Addresses inside query values: letters, digits and "-_.~" stay, every other byte becomes "%XX".
std::string PercentEncoded(const std::string& text);

// A query or form value back to its bytes: "%XX" to the byte, "+" to a space; a "%" that is not
// followed by two hexadecimal digits stays as it is.
std::string PercentDecoded(const std::string& text);
