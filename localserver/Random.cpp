#include "localserver/Random.hpp"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <sys/random.h>

namespace framelo::localserver {

void secureRandomBytes(void* buf, std::size_t n) {
  auto* out = static_cast<unsigned char*>(buf);
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = getrandom(out + done, n - done, 0);
    if (got > 0) {
      done += static_cast<std::size_t>(got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;
  }
  if (done == n) return;
  // Kernels without getrandom: the device gives the same stream.
  std::FILE* dev = std::fopen("/dev/urandom", "rb");
  if (dev == nullptr) throw std::runtime_error("no cryptographic random source");
  const std::size_t read = std::fread(out + done, 1, n - done, dev);
  std::fclose(dev);
  if (read != n - done) throw std::runtime_error("short read from /dev/urandom");
}

std::uint64_t secureRandomBetween(std::uint64_t low, std::uint64_t high) {
  const std::uint64_t span = high - low + 1;  // high > low always in our use
  // Reject the top partial block so every value is equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t value = 0;
  do {
    secureRandomBytes(&value, sizeof value);
  } while (value >= limit);
  return low + value % span;
}

std::string newAccountKey() {
  static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // 32 symbols, 5 bits each
  unsigned char bytes[kAccountKeyLength];
  secureRandomBytes(bytes, sizeof bytes);
  std::string key;
  key.reserve(kAccountKeyLength);
  for (unsigned char b : bytes) key.push_back(kAlphabet[b & 31]);
  return key;
}

}  // namespace framelo::localserver
