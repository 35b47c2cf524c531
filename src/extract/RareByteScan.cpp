#include "RareByteScan.h"

#include <array>
#include <cstring>

namespace {

// About how many of every thousand bytes of a GBK item page or template are this byte.
constexpr std::array<unsigned char, 256> ByteWeights()
{
    std::array<unsigned char, 256> weights{};
    for (unsigned char& weight : weights)
        weight = 1;
    for (int byte = 'A'; byte <= 'Z'; ++byte)
        weights[byte] = 2;
    // Bytes of Chinese characters, the lead bytes of the common ones most of all.
    for (int byte = 0x81; byte <= 0xFE; ++byte)
        weights[byte] = 3;
    for (int byte = 0xB0; byte <= 0xD7; ++byte)
        weights[byte] = 6;
    for (int byte = '0'; byte <= '9'; ++byte)
        weights[byte] = 10;
    struct Weight
    {
        const char* Bytes;
        unsigned char PerThousand;
    };
    const Weight common[] = {
        {" ", 60}, {"e", 40}, {"\"<>t", 35}, {"=ai", 30}, {"s", 28},      {"/rno", 25},
        {"c", 20}, {"l", 18}, {"dp", 15},    {"hm", 12},  {"u\n", 10},    {"g.,:-b", 8},
        {"f", 7},  {"v;", 6}, {"wy_", 5},    {"&'\r", 4}, {"kx#*%()", 3}, {"jq{}", 2},
    };
    for (const Weight& weight : common) {
        for (const char* c = weight.Bytes; *c != '\0'; ++c)
            weights[static_cast<unsigned char>(*c)] = weight.PerThousand;
    }
    return weights;
}

constexpr std::array<unsigned char, 256> Weights = ByteWeights();

unsigned WeightOf(char byte)
{
    return Weights[static_cast<unsigned char>(byte)];
}

} // namespace

RareByteScan::RareByteScan(std::string_view marker) : m_marker(marker)
{
    if (WeightOf(marker[1]) < WeightOf(marker[0])) {
        m_first = 1;
        m_second = 0;
    }
    for (std::size_t i = 2; i < marker.size(); ++i) {
        if (WeightOf(marker[i]) < WeightOf(marker[m_first])) {
            m_second = m_first;
            m_first = i;
        } else if (WeightOf(marker[i]) < WeightOf(marker[m_second])) {
            m_second = i;
        }
    }
}

long RareByteScan::FirstFrom(std::string_view text, std::size_t from) const
{
    if (m_marker.size() > text.size() - from)
        return -1;
    // Every match holds the rarer byte at the same distance from its start, so the hits of that
    // byte, in order, lead to the matches in order: the first hit that matches is the first match.
    const char* const begin = text.data();
    const char rare = m_marker[m_first];
    const char* hit = begin + from + m_first;
    const char* const lastHit = begin + (text.size() - m_marker.size()) + m_first;
    while (hit <= lastHit) {
        hit = static_cast<const char*>(
            std::memchr(hit, rare, static_cast<std::size_t>(lastHit - hit) + 1));
        if (hit == nullptr)
            return -1;
        const char* const start = hit - m_first;
        if (start[m_second] == m_marker[m_second] &&
            std::memcmp(start, m_marker.data(), m_marker.size()) == 0)
            return static_cast<long>(start - begin);
        ++hit;
    }
    return -1;
}
