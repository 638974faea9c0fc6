#pragma once
// The document key of the AES-256 standard security handler (revisions 5 and 6): a password is checked
// against the hash stored in /U or /O, and the key is unwrapped from /UE or /OE with AES-256. /Perms holds
// the permissions encrypted under that key, to show that /P was not changed. Pure functions.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/security/AESCipher.h"
#include "engine/security/Revision6Hash.h"

namespace kp {

// /O and /U: a 32-byte hash, an 8-byte validation salt and an 8-byte key salt.
inline constexpr size_t kAES256KeyEntryLength = 48;
// /OE and /UE: the document key encrypted, 32 bytes.
inline constexpr size_t kAES256WrappedKeyLength = 32;

using AES256KeyBytes = std::array<uint8_t, kAES256KeyLength>;

// The entries of /Encrypt that revisions 5 and 6 read (only their first bytes count when longer).
struct AES256Entries {
    int Revision = 6;
    std::array<uint8_t, kAES256KeyEntryLength> Owner{};             // /O
    std::array<uint8_t, kAES256KeyEntryLength> User{};              // /U
    std::array<uint8_t, kAES256WrappedKeyLength> OwnerWrapped{};    // /OE
    std::array<uint8_t, kAES256WrappedKeyLength> UserWrapped{};     // /UE
    std::optional<AESBlock> Perms;                               // /Perms, when present
};

// The document key when password is the user password, nothing otherwise.
std::optional<AES256KeyBytes> UserDocumentKey(const AES256Entries& entries, std::string_view password);
// The document key when password is the owner password, nothing otherwise.
std::optional<AES256KeyBytes> OwnerDocumentKey(const AES256Entries& entries, std::string_view password);

// True when /Perms, decrypted with the document key, holds "adb" at bytes 9 to 11, the low 32 bits of /P
// (lowest byte first) in bytes 0 to 3, and "T" or "F" in byte 8 as /EncryptMetadata is true or false.
bool PermsMatch(const AES256KeyBytes& key, const AESBlock& perms, int64_t permissions, bool encryptMetadata);

}  // namespace kp
