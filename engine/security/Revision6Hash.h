#pragma once
// The password hash of the AES-256 standard security handler: revision 5 takes one SHA-256, revision 6
// runs at least 64 rounds of AES-128 encryption and SHA-256, -384 or -512 over the password, the salt and,
// for the owner password, the 48 bytes of /U. Pure function: no state, no exceptions of its own.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kp {

inline constexpr size_t kPasswordHashLength = 32;
using PasswordHashBytes = std::array<uint8_t, kPasswordHashLength>;
// Revision 5 and 6 passwords count at most 127 bytes; the rest is ignored.
inline constexpr size_t kAES256PasswordLimit = 127;

// The hash of password (cut to kAES256PasswordLimit bytes) with an 8-byte salt and userKey (empty for the
// user password, the first 48 bytes of /U for the owner password). revision is 5 or 6.
PasswordHashBytes PasswordHash(int revision, std::string_view password, std::span<const uint8_t> salt,
                             std::span<const uint8_t> userKey);

}  // namespace kp
