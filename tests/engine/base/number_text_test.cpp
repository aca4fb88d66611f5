/*
 * Checks that the parsers take a text only if all of it, blanks at the ends aside, is a number
 * that fits the type, and that the formatters round, group and pad.
 */
#include "engine/base/number_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NumberText, ParsesOnlyAWholeNumberThatFits) {
  EXPECT_EQ(ParseInt(" +12 "), 12);
  EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseInt64("123456789012345678"), 123456789012345678);
  EXPECT_EQ(ParseFloat("1.39"), 1.39f);
  // 2147483648 is one above INT32_MAX, so it must be refused rather than wrapped.
  for (const char* text : {"", " ", "+", "+-1", "12abc", "1.5", "0x10", "2147483648"}) {
    EXPECT_FALSE(ParseInt(text)) << text;
  }
  for (const char* text : {"1,5", "nan", "inf", "1.3.9", "1e999"}) {
    EXPECT_FALSE(ParseDouble(text)) << text;
  }
}

TEST(NumberText, Formats) {
  EXPECT_EQ(NumberText(0.1f), "0.1");
  EXPECT_EQ(FixedText(0.125, 2), "0.13");
  // Rounding to zero also drops the sign.
  EXPECT_EQ(FixedText(-0.001, 2), "0.00");
  EXPECT_EQ(RoundedText(100.001, 2), "100");
  EXPECT_EQ(RoundedText(100, 0), "100");
  EXPECT_EQ(GroupedText(-123456), "-123,456");
  EXPECT_EQ(GroupedText(1234567), "1,234,567");
  EXPECT_EQ(PaddedText(-7, 2), "-07");
}

}  // namespace
}  // namespace engine
