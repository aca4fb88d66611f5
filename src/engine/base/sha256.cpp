/*
 * Hashes the bytes with OpenSSL in one call and writes every digest byte as two digits, so 32
 * bytes become 64 characters.
 */
#include "engine/base/sha256.h"

#include <fmt/core.h>
#include <openssl/sha.h>

#include <array>

namespace engine {

std::string Sha256Text(std::string_view bytes) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
  std::string text;
  for (const unsigned char byte : digest)
    text += fmt::format("{:02x}", byte);
  return text;
}

}  // namespace engine
