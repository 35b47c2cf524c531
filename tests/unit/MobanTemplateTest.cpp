/*
 * Checks the bundled moban.csv by cutting it into three parts: a byte order mark with the version
 * line, a row of keys, and a row of labels. Head and tail are compared byte for byte, the keys
 * only by their shape.
 */
#include "PackageTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace PackageTestFiles;

namespace {

// The listing tool's column labels, in column order.
const char* const Labels =
    "宝贝名称\t宝贝类目\t店铺类目\t新旧程度\t省\t城市\t出售方式\t宝贝价格\t加价幅度\t宝贝数量\t"
    "有效期\t运费承担\t平邮\tEMS\t快递\t付款方式\t支付宝\t发票\t保修\t自动重发\t放入仓库\t"
    "橱窗推荐\t开始时间\t心情故事\t宝贝描述\t宝贝图片\t宝贝属性\t团购价\t最小团购件数\t"
    "邮费模板ID\t会员打折\t修改时间\t上传状态\t图片状态\t返点比例\t新图片\t销售属性组合\t"
    "用户输入ID串\t用户输入名-值对\t商户编码\t销售属性别名";

// Goes through GBK, so the text may hold only characters that GBK has. The byte order mark is
// added by the caller.
std::string Utf16Le(const std::string& utf8)
{
    return CodePage::GbkToUtf16LeBytes(Gbk(utf8));
}

} // namespace

TEST(MobanTemplateTest, BundledTemplateIsUtf16WithVersionKeysAndTheFortyOneLabels)
{
    const std::string bytes =
        FileBytes(std::filesystem::path(KELVO_SOURCE_DIR) / "res" / "moban.csv");
    const std::string head = std::string("\xff\xfe", 2) + Utf16Le("version 1.00\r\n");
    const std::string tail = Utf16Le(std::string(Labels) + "\r\n");
    // Has to hold before the subtractions below, which would wrap around on a file that is too
    // short.
    ASSERT_GT(bytes.size(), head.size() + tail.size());
    EXPECT_TRUE(SameBytes(head, bytes.substr(0, head.size())));
    EXPECT_TRUE(SameBytes(tail, bytes.substr(bytes.size() - tail.size())));

    const std::string keys = bytes.substr(head.size(), bytes.size() - head.size() - tail.size());
    const std::string keysEnd = Utf16Le("\r\n");
    ASSERT_GE(keys.size(), keysEnd.size());
    EXPECT_EQ(keysEnd, keys.substr(keys.size() - keysEnd.size()));
    const std::string keyText = FromUtf16Le(keys);
    // Forty tabs separate forty-one columns, matching the labels, and the single line feed shows
    // that the keys fill one row.
    EXPECT_EQ(40, std::count(keyText.begin(), keyText.end(), '\t'));
    EXPECT_EQ(1, std::count(keyText.begin(), keyText.end(), '\n'));
    EXPECT_EQ(std::string::npos, keyText.find(' '));
}
