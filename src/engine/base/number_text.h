// Numbers as text and back, the same in every locale: "." is the decimal point and "," groups thousands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole text must be one decimal number that fits the type. A sign and surrounding white space are
// allowed; "12abc", "", "1,5", "0x10", "nan" and "inf" give nothing.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// The shortest text that reads back as the same number: "2", "0.1".
std::string NumberText(float value);
std::string NumberText(double value);

// Exactly that many decimals, halves rounded away from zero: FixedText(66.666, 2) is "66.67".
std::string FixedText(double value, int decimals);

// At most that many decimals: RoundedText(2.5, 2) is "2.5" and RoundedText(3.001, 2) is "3".
std::string RoundedText(double value, int maxDecimals);

// "1,234,567", or with another separator "1.234.567".
std::string GroupedText(std::int64_t value, char separator = ',');

// At least that many digits: PaddedText(7, 2) is "07".
std::string PaddedText(std::int64_t value, int digits);

}  // namespace engine
