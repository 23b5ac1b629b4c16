#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ini/ini_file.h"

namespace {

struct IntegerCase {
  std::string text;
  std::optional<int32_t> expected;
};

void PrintTo(const IntegerCase& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class IniIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IniIntegerTest, ReadsTheNumberOrNothing) {
  EXPECT_EQ(ParseIniInteger(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, IniIntegerTest,
    testing::Values(IntegerCase{"0", 0}, IntegerCase{"7", 7}, IntegerCase{"+7", 7}, IntegerCase{"-7", -7},
                    IntegerCase{"-0", 0}, IntegerCase{"01", 1}, IntegerCase{"000000000000000000042", 42},
                    IntegerCase{"2147483647", 2147483647}, IntegerCase{"-2147483648", INT32_MIN},
                    IntegerCase{"2147483648", std::nullopt}, IntegerCase{"-2147483649", std::nullopt},
                    IntegerCase{"99999999999999999999", std::nullopt}, IntegerCase{"   12", 12},
                    IntegerCase{"12 ", std::nullopt}, IntegerCase{"\t12", std::nullopt},
                    IntegerCase{"7px", std::nullopt}, IntegerCase{"1.5", std::nullopt}, IntegerCase{"", std::nullopt},
                    IntegerCase{"   ", std::nullopt}, IntegerCase{"+", std::nullopt}, IntegerCase{"-", std::nullopt},
                    IntegerCase{"--1", std::nullopt}, IntegerCase{"- 1", std::nullopt},
                    IntegerCase{"yes", std::nullopt}, IntegerCase{std::string("1\0", 2), std::nullopt}));

INSTANTIATE_TEST_SUITE_P(Hexadecimal, IniIntegerTest,
                         testing::Values(IntegerCase{"$20", 32}, IntegerCase{"0x20", 32}, IntegerCase{"0X20", 32},
                                         IntegerCase{"$aBcD", 0xABCD}, IntegerCase{"0xff", 255},
                                         IntegerCase{"  $10", 16}, IntegerCase{"$7FFFFFFF", 2147483647},
                                         IntegerCase{"$80000000", INT32_MIN}, IntegerCase{"0xFFFFFFFF", -1},
                                         IntegerCase{"$000000000001", 1}, IntegerCase{"$100000000", std::nullopt},
                                         IntegerCase{"$", std::nullopt}, IntegerCase{"0x", std::nullopt},
                                         IntegerCase{"0X", std::nullopt}, IntegerCase{"0x-5", std::nullopt},
                                         IntegerCase{"$-5", std::nullopt}, IntegerCase{"-$5", std::nullopt},
                                         IntegerCase{"+$5", std::nullopt}, IntegerCase{"-0x5", std::nullopt},
                                         IntegerCase{" 0x20", std::nullopt}, IntegerCase{"0x 20", std::nullopt},
                                         IntegerCase{"$20g", std::nullopt}, IntegerCase{"$ 20", std::nullopt},
                                         IntegerCase{"0x0x1", std::nullopt}));

}  // namespace
