/*
 * Builds the settings in layers and composes host names and addresses from them. Load starts from
 * the member defaults, lets the environment set the proxy, then passes the file line by line
 * through ReadLine to Assign, which finds the target member in a key table. Later layers overwrite
 * earlier ones, so the order of these steps decides which value wins. Problems in the file become
 * warnings and never stop the loading.
 */
#include "MarketSettings.h"

#include "ByteFile.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace {

struct SettingKey
{
    std::string_view Name;
    std::string MarketSettings::*Value;
};

// Maps each key of the file to the member it sets. A member without a row here cannot be set from
// the file: its key would be reported as unknown.
const SettingKey kKeys[] = {
    {"market_domain", &MarketSettings::MarketDomain},
    {"mall_domain", &MarketSettings::MallDomain},
    {"item_host", &MarketSettings::ItemHost},
    {"mall_item_host", &MarketSettings::MallItemHost},
    {"shop_search_host", &MarketSettings::ShopSearchHost},
    {"description_host", &MarketSettings::DescriptionHost},
    {"picture_host_pattern", &MarketSettings::PictureHostPattern},
    {"archive_host", &MarketSettings::ArchiveHost},
    {"login_host", &MarketSettings::LoginHost},
    {"search_host", &MarketSettings::SearchHost},
    {"home_host", &MarketSettings::HomeHost},
    {"member_host", &MarketSettings::MemberHost},
    {"seller_host", &MarketSettings::SellerHost},
    {"trade_host", &MarketSettings::TradeHost},
    {"list_substitute_from", &MarketSettings::SubstituteFrom},
    {"list_substitute_to", &MarketSettings::SubstituteTo},
    {"proxy", &MarketSettings::Proxy},
};

const SettingKey* FindKey(std::string_view name)
{
    for (const SettingKey& key : kKeys) {
        if (key.Name == name)
            return &key;
    }
    return nullptr;
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // The last search cannot fail, since a character other than space or tab was found above.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// "http://host:port/" and "host:port" both give "host:port".
std::string ProxyHostAndPort(std::string_view address)
{
    constexpr std::string_view scheme = "http://";
    if (StartsWithIgnoringCase(address, scheme))
        address.remove_prefix(scheme.size());
    // Without a slash find gives npos, and substr then keeps the whole rest.
    return std::string(address.substr(0, address.find('/')));
}

std::string_view WithoutByteOrderMark(std::string_view line)
{
    // Left in place, the mark would become part of the first key, which would then be unknown.
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (line.substr(0, mark.size()) == mark)
        line.remove_prefix(mark.size());
    return line;
}

// Sets one key; where names the line ("market.ini:3") for a warning.
void Assign(MarketSettings& settings, std::string_view name, std::string_view value,
            const std::string& where)
{
    // The proxy is tested before the empty value, because an empty proxy is a valid setting that
    // clears the one from the environment. A key given twice keeps its last accepted value.
    const SettingKey* key = FindKey(name);
    if (key == nullptr)
        settings.Warnings.push_back(where + ": unknown key \"" + std::string(name) + "\" ignored");
    else if (key->Value == &MarketSettings::Proxy)
        settings.Proxy = ProxyHostAndPort(value);
    else if (value.empty())
        settings.Warnings.push_back(where + ": empty value for \"" + std::string(name) +
                                    "\" ignored");
    else
        settings.*(key->Value) = std::string(value);
}

void ReadLine(MarketSettings& settings, std::string_view line, const std::string& where)
{
    // The CR goes first: Trim removes only spaces and tabs, and would stop at it.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == '#')
        return;
    // The first "=" splits the line, so a value may contain more of them: "proxy = a=b" gives
    // "proxy" and "a=b".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        settings.Warnings.push_back(where + ": no \"=\" in \"" + std::string(line) +
                                    "\"; line ignored");
        return;
    }
    Assign(settings, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), where);
}

void ReadLines(MarketSettings& settings, std::istream& in, const std::string& path)
{
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        ReadLine(settings, number == 1 ? WithoutByteOrderMark(line) : line,
                 path + ":" + std::to_string(number));
    }
}

} // namespace

std::string MarketSettings::PictureHost(const std::string& serverNumber) const
{
    const std::string number = serverNumber.size() == 1 ? "0" + serverNumber : serverNumber;
    constexpr std::string_view placeholder = "{n}";
    std::string host = PictureHostPattern;
    // The search resumes behind the inserted number, so inserted text is never scanned again and
    // the loop ends even if the number itself contained the placeholder. An empty number just
    // removes the placeholder.
    for (auto at = host.find(placeholder); at != std::string::npos;
         at = host.find(placeholder, at + number.size()))
        host.replace(at, placeholder.size(), number);
    return host;
}

std::string MarketSettings::SearchAddress(const std::string& words) const
{
    std::string address = "http://" + SearchHost + "/search?q=";
    for (const char c : words) {
        // Each input byte is looked at once, so the "%" of an inserted code is not encoded again:
        // "a&b%" becomes "a%26b%25".
        switch (c) {
        case '%':
            address += "%25";
            break;
        case '&':
            address += "%26";
            break;
        case '#':
            address += "%23";
            break;
        case '+':
            address += "%2B";
            break;
        default:
            address += c;
        }
    }
    return address;
}

MarketSettings MarketSettings::Load(const std::string& path)
{
    MarketSettings settings;
    // Set before the file is read, so that a proxy line there replaces it.
    if (const char* proxy = std::getenv("http_proxy"))
        settings.Proxy = ProxyHostAndPort(proxy);
    std::string bytes;
    // A missing file is normal and leaves no warning; one that exists but cannot be read does.
    if (ByteFile::ReadAll(path, bytes)) {
        std::istringstream lines(bytes);
        ReadLines(settings, lines, path);
    } else if (ByteFile::KindOf(path) != ByteFile::Kind::Missing) {
        settings.Warnings.push_back(path + ": not a file that can be read; ignored");
    }
    return settings;
}
