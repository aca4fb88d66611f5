/*
 * Each list is built once, on the first call, and shared by reference from then on.
 */
#include "support/hostile_values.h"

#include <cstdint>
#include <limits>

namespace support {

using engine::Value;

const std::vector<Value>& HostileNumbers() {
  // Some values pass one bound and not another: 1 << 31 is one more than 32 signed bits hold but
  // fits 64, while 9.3e18 lies just above the 64-bit maximum of about 9.22e18.
  static const std::vector<Value> numbers = {
      Value(std::numeric_limits<int32_t>::max()),
      Value(std::numeric_limits<int32_t>::min()),
      Value(int64_t{1} << 31),
      Value(std::numeric_limits<int64_t>::max()),
      Value(std::numeric_limits<int64_t>::min()),
      Value(-1),
      Value(1e308),
      Value(-1e308),
      Value(9.3e18),
      Value(0.5),
      Value(-0.5),
      Value("4294967296"),
      Value("many"),
  };
  return numbers;
}

const std::vector<Value>& WrongKinds() {
  static const std::vector<Value> values = {Value(), Value(true), Value("nonsense"), Value(Value::List{}),
                                            Value(Value::Map{})};
  return values;
}

}  // namespace support
