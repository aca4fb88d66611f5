/*
 * Reads and writes numbers without consulting the locale. The public parsers share one template,
 * and RoundedText trims what FixedText produces.
 */
#include "engine/base/number_text.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

namespace engine {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  // from_chars takes no plus sign, so one is dropped. "+-5" keeps its plus and is therefore
  // refused.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Rejects overflow, trailing characters such as those in "12abc", and the "inf" and "nan" that
  // from_chars reads as floats.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
  return Parse<int>(text);
}
std::optional<std::int64_t> ParseInt64(std::string_view text) {
  return Parse<std::int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
  return Parse<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
  return Parse<double>(text);
}

std::string NumberText(float value) {
  return fmt::format("{}", value);
}
std::string NumberText(double value) {
  return fmt::format("{}", value);
}

std::string FixedText(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Rounding before formatting sends halves away from zero: 2.5 with no decimals becomes 3, where
  // formatting alone would give 2.
  const double rounded = std::round(value * scale) / scale;
  return fmt::format("{:.{}f}", rounded == 0 ? 0.0 : rounded, decimals);  // Never "-0.00".
}

std::string RoundedText(double value, int maxDecimals) {
  std::string text = FixedText(value, maxDecimals);
  // Without a point the zeros are significant: "100" must not shrink to "1".
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

std::string GroupedText(std::int64_t value, char separator) {
  constexpr int kGroup = 3;
  std::string text = std::to_string(value);
  const int firstDigit = value < 0 ? 1 : 0;
  // Works from the right, so insertions do not shift the places still to come. Stopping at
  // firstDigit keeps -123 from becoming "-,123".
  for (int at = static_cast<int>(text.size()) - kGroup; at > firstDigit; at -= kGroup) {
    text.insert(at, 1, separator);
  }
  return text;
}

std::string PaddedText(std::int64_t value, int digits) {
  // The width counts the minus sign, so it gets one more: -7 with two digits is "-07".
  return fmt::format("{:0{}}", value, value < 0 ? digits + 1 : digits);
}

}  // namespace engine
