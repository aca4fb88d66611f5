/*
 * Reads counts and names from the enumerations' own tables, so they follow the members declared.
 */
#include "core/device_types.h"

namespace korvane {
namespace {

const engine::EnumNames& TypeNames(DeviceKind kind) {
  if (kind == DeviceKind::Aircraft) return NamesOf(AircraftTypeEnum{});
  if (kind == DeviceKind::Wingman) return NamesOf(WingmanTypeEnum{});
  return NamesOf(WingTypeEnum{});
}

}  // namespace

int Device::Count(DeviceKind kind) {
  // The last member's value serves as the count: SawBlade gives 12, Salvation 9, since None is 0.
  return TypeNames(kind).members.back().value;
}

std::vector<Device> Device::All(DeviceKind kind) {
  std::vector<Device> devices;
  for (int type = 1; type <= Count(kind); ++type) {
    devices.emplace_back(kind, type);
  }
  return devices;
}

std::string Device::Name() const {
  return TypeNames(kind).NameOf(type);
}

}  // namespace korvane
