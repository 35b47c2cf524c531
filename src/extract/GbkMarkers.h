#pragma once

#include <string_view>

// The Chinese markers of the item pages, list pages and template rules, as the GBK bytes the page
// text holds. Source files are UTF-8, so each marker is spelled in escapes; the comment gives the
// text. Markers — what the rules search for in every page — are the only fixed texts written
// this way: shared ones here, one that a single file alone uses as a constant of that file. What
// the system shows or writes is UTF-8 in the source, converted where it meets GBK
// (CONTRIBUTING.md).
namespace GbkMarkers {

inline constexpr std::string_view Tmall = "\xcc\xec\xc3\xa8";                      // 天猫
inline constexpr std::string_view MarketTitleSuffix = "-\xcc\xd4\xb1\xa6\xcd\xf8"; // -淘宝网
inline constexpr std::string_view SpacedMarketTitleSuffix =
    " - \xcc\xd4\xb1\xa6\xcd\xf8"; // " - 淘宝网"
inline constexpr std::string_view LocationLabel =
    "\xcb\xf9 \xd4\xda \xb5\xd8\xa3\xba";                           // 所 在 地：
inline constexpr std::string_view Brand = "\xc6\xb7\xc5\xc6";       // 品牌
inline constexpr std::string_view SuitableFor = "\xca\xca\xd3\xc3"; // 适用
inline constexpr std::string_view ItemNumber = "\xbb\xf5\xba\xc5";  // 货号
inline constexpr std::string_view Model = "\xd0\xcd\xba\xc5";       // 型号
inline constexpr std::string_view Series = "\xcf\xb5\xc1\xd0";      // 系列
inline constexpr std::string_view WideColon = "\xa3\xba";           // ：
inline constexpr std::string_view ProductParameters =
    "\xb2\xfa\xc6\xb7\xb2\xce\xca\xfd"; // 产品参数
inline constexpr std::string_view DescriptionLoading =
    "\xc3\xe8\xca\xf6\xbc\xd3\xd4\xd8\xd6\xd0";                              // 描述加载中
inline constexpr std::string_view Freight = "\xd4\xcb\xb7\xd1";              // 运费
inline constexpr std::string_view Pager = "\xb5\xbd\xb5\xda";                // 到第
inline constexpr std::string_view NothingFound = "\xc3\xbb\xd5\xd2\xb5\xbd"; // 没找到

} // namespace GbkMarkers
