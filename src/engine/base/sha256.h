// The SHA-256 hash, by which a secret can be recognised without being given away.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// 64 hexadecimal digits in lower case.
std::string Sha256Text(std::string_view bytes);

}  // namespace engine
