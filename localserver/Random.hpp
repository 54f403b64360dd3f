#pragma once
// Randomness from the kernel's cryptographic source, for account keys and user ids.
#include <cstddef>
#include <cstdint>
#include <string>

namespace framelo::localserver {

// Fills buf with n random bytes (getrandom, else /dev/urandom); throws std::runtime_error when neither works.
void secureRandomBytes(void* buf, std::size_t n);

// A uniform number in [low, high].
std::uint64_t secureRandomBetween(std::uint64_t low, std::uint64_t high);

// A new account key: kAccountKeyLength characters from an alphabet without look-alikes (0/O, 1/I).
inline constexpr std::size_t kAccountKeyLength = 20;
std::string newAccountKey();

}  // namespace framelo::localserver
