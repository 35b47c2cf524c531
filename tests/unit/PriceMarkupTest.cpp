#include "package/PriceMarkup.h"

#include <gtest/gtest.h>

namespace {

// A percentage setting, what it is applied to, and what comes out.
struct Case
{
    const char* Percent;
    const char* Given;
    const char* Expected;
};

TEST(PriceMarkupTest, OnlyAWholeNumberFromOneToAThousandIsAPercentage)
{
    const std::pair<const char*, int> cases[] = {
        {"120", 120},   {"1", 1},
        {"1000", 1000}, {"0120", 120},
        {"100", 100},   {"", 0},
        {"0", 0},       {"1001", 0},
        {"12.5", 0},    {"-5", 0},
        {" 120", 0},    {"120%", 0},
        {"abc", 0},     {"99999999999999999999", 0},
    };
    for (const auto& [text, percent] : cases)
        EXPECT_EQ(PriceMarkup::ReadPercent(text), percent) << '"' << text << '"';
}

TEST(PriceMarkupTest, PricesAreMarkedUpToCentsWithTheirOwnDecimals)
{
    const Case cases[] = {
        {"120", "99", "118.80"},             // a whole price gets two decimals
        {"120", "128.000000", "153.600000"}, // a stock-keeping price keeps its six
        {"120", "128.50", "154.20"},
        {"150", "9.99", "14.99"}, // 14.985: a half cent rounds up
        {"150", "9.97", "14.96"}, // 14.955
        {"110", "0.04", "0.04"},  // 0.044 rounds down
        {"1", "0.01", "0.00"},
        {"1000", "25", "250.00"},
        {"200", "1.005", "2.010"},
        {"120", "12.00-15.00", "12.00-15.00"}, // a range that was not cut is no number
        {"120", "", ""},
        {"120", "12.", "12."},
        {"120", ".5", ".5"},
        {"120", "1 000", "1 000"},
        {"120", "1234567890123456", "1234567890123456"}, // too long to be a price
        {"100", "99", "99"},
        {"", "99", "99"},
        {"0", "128.50", "128.50"},
        {"abc", "128", "128"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(PriceMarkup(test.Percent).Price(test.Given), test.Expected)
            << test.Percent << "% of " << test.Given;
}

TEST(PriceMarkupTest, EveryRecordOfTheSkuStringGetsItsPriceMarkedUp)
{
    const Case cases[] = {
        {"120",
         "25.000000:200::1627207:28320;20509:28314;25.000000:200::1627207:28320;20509:28315;",
         "30.000000:200::1627207:28320;20509:28314;30.000000:200::1627207:28320;20509:28315;"},
        {"50", "99.000000:7::1:2;", "49.500000:7::1:2;"},
        // A price with cents of its own keeps them and the records' suffix.
        {"120", "25.50.000000:200::1:2;25.50.000000:200::1:3;",
         "30.60.000000:200::1:2;30.60.000000:200::1:3;"},
        {"120", "25.5.0.000000:200::1:2;", "25.5.0.000000:200::1:2;"},
        {"120", "", ""},
        {"100", "25.000000:200::1:2;", "25.000000:200::1:2;"},
        {"", "25.000000:200::1:2;", "25.000000:200::1:2;"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(PriceMarkup(test.Percent).SkuString(test.Given), test.Expected)
            << test.Percent << "% of " << test.Given;
}

} // namespace
