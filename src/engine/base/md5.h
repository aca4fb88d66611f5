// The MD5 hash of RFC 1321. It shows that a text was changed; it keeps nothing secret.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

using Md5Digest = std::array<std::uint8_t, 16>;

Md5Digest Md5(std::string_view bytes);

}  // namespace engine
