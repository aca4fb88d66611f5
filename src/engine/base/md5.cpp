#include "engine/base/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

Md5Digest Md5(std::string_view bytes) {
  // Looking the algorithm up costs more than hashing a short text.
  static const EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "MD5", nullptr);
  Md5Digest digest{};
  if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, algorithm, nullptr)) {
    throw std::runtime_error("this system's OpenSSL offers no MD5");
  }
  return digest;
}

}  // namespace engine
