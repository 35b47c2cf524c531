/*
 * Derives each fact of an item by hashing the seed, the item's id and the fact's number, then uses
 * the result to pick from a table or form a number. No generator state is carried along, so the
 * order of the draws does not matter. Changing the length or order of a table changes items
 * already in use.
 */
#include "DemoItemMaker.h"

#include <iterator>

namespace {

struct Kind
{
    const char* CategoryId;
    const char* Noun;
};

const Kind kKinds[] = {
    {"50000436", "纯棉短袖T恤"},  {"50010850", "碎花连衣裙"},   {"50012027", "轻便跑步鞋"},
    {"50011740", "防水双肩包"},   {"50008898", "不锈钢保温杯"}, {"50012010", "无线蓝牙耳机"},
    {"50003820", "明前龙井茶叶"}, {"50002766", "护眼LED台灯"},
};
const char* const kStyles[] = {"2024新款", "清仓特价", "正品包邮", "韩版时尚",
                               "简约百搭", "加厚保暖", "夏季透气", "经典复古"};
const char* const kBrands[] = {"米兰小铺", "青禾", "木森林", "晨光", "悦途", "南山居"};
const char* const kLocations[] = {"浙江 杭州", "广东 广州", "江苏 苏州",
                                  "福建 泉州", "上海",      "北京"};
const char* const kColours[] = {"黑色", "白色", "红色", "蓝色", "灰色", "卡其色"};
const char* const kNotes[] = {
    "本店所有宝贝均为实物拍摄，颜色以收到的实物为准。",
    "下单后四十八小时内发货，默认快递为圆通或中通。",
    "支持七天无理由退换货，退换时请保持吊牌完好。",
    "如有质量问题请先联系客服，我们会第一时间为您处理。",
    "收到宝贝后请及时确认收货，满意请给五星好评。",
    "批发或团购请联系客服另议价格，量大从优。",
    "新疆、西藏、青海等偏远地区需补运费差价。",
    "每件宝贝出库前都经过质检，请放心购买。",
};

// These numbers go into the hash, so inserting one shifts the facts after it and changes existing
// items. The stems use 8 to 13, which is why kPictureStem stays last.
enum Fact : unsigned
{
    kKind,
    kStyle,
    kBrand,
    kLocation,
    kPrice,
    kPicture,
    kColour,
    kNote,
    kPictureStem // one fact per stem from here on
};

// The SplitMix64 step; it spreads neighbouring inputs, such as ids 1 and 2, far apart.
uint64_t Mix(uint64_t value)
{
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

template <typename T, size_t N> const T& Pick(const T (&table)[N], size_t index)
{
    return table[index % N];
}

} // namespace

size_t DemoItemMaker::Draw(int id, unsigned fact, size_t range) const
{
    // The low byte holds the fact and the id sits above it: id 3 with fact 4 gives 772. A fact of
    // 256 or more would run into the id. The range must not be 0.
    const uint64_t mixed = Mix(Mix(Seed) ^ Mix(static_cast<uint64_t>(id) << 8 | fact));
    return static_cast<size_t>(mixed % range);
}

DemoItem DemoItemMaker::Make(int id) const
{
    DemoItem item;
    item.Id = id;
    const Kind& kind = Pick(kKinds, Draw(id, kKind, std::size(kKinds)));
    item.CategoryId = kind.CategoryId;
    item.Brand = Pick(kBrands, Draw(id, kBrand, std::size(kBrands)));
    item.Style = Pick(kStyles, Draw(id, kStyle, std::size(kStyles)));
    item.Title = item.Style + " " + item.Brand + " " + kind.Noun + " K" + std::to_string(100 + id);
    // Whole prices from 9.00 to 498.00.
    item.Price = std::to_string(9 + Draw(id, kPrice, 490)) + ".00";
    item.Location = Pick(kLocations, Draw(id, kLocation, std::size(kLocations)));
    // The offset keeps the number at eight digits, 10000000 to 99999999.
    item.PictureName = "TB1" + std::to_string(Draw(id, kPicture, 90000000) + 10000000) + ".jpg";
    const size_t firstColour = Draw(id, kColour, std::size(kColours));
    for (size_t i = 0; i < 3; ++i)
        item.Colours.push_back(Pick(kColours, firstColour + i));
    const size_t firstNote = Draw(id, kNote, std::size(kNotes));
    for (size_t i = 0; i < std::size(kNotes); ++i)
        item.Notes.push_back(Pick(kNotes, firstNote + i));
    for (unsigned i = 0; i < kPictureStems; ++i)
        item.PictureStems.push_back(
            "TB2" + std::to_string(Draw(id, kPictureStem + i, 90000000) + 10000000));
    return item;
}
