/*
 * Converts between raw bytes and their escaped form one byte at a time, without regard to the
 * text's character set. A space is written as "%20", while decoding also accepts "+"; a real plus
 * survives the round trip because it is written as "%2B".
 */
#include "PercentCoding.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

std::string PercentEncoded(const std::string& text)
{
    std::string encoded;
    for (const char c : text) {
        // A negative char would be invalid for isalnum, and 0xC4 would print as FFFFFFC4 instead
        // of C4.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += c;
            continue;
        }
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", byte);
        encoded += escape;
    }
    return encoded;
}

std::string PercentDecoded(const std::string& text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == '%' && i + 2 < text.size() &&
                            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                            std::isxdigit(static_cast<unsigned char>(text[i + 2]));
        if (escape) {
            decoded += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}
