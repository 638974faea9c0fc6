#pragma once
// AES in CBC mode (FIPS 197, SP 800-38A) with 128- or 256-bit keys, and the shape in which PDF writers store
// AES-encrypted strings and streams: a 16-byte initial vector, then the cipher text of the data padded to
// whole blocks (PKCS#5). Thin wrappers over nettle, which stays private to this folder.

#include <array>
#include <cstdint>
#include <span>

namespace kp {

inline constexpr size_t kAESBlockSize = 16;
using AESBlock = std::array<uint8_t, kAESBlockSize>;
// AES keys of the standard security handler: 16 bytes (AESV2) or 32 bytes (AESV3).
inline constexpr size_t kAES128KeyLength = 16;
inline constexpr size_t kAES256KeyLength = 32;

// CBC over data in place, without padding. key is 16 or 32 bytes long and data a whole number of blocks;
// anything else is a programming error of the caller (std::invalid_argument).
void AESEncryptCBC(std::span<const uint8_t> key, const AESBlock& iv, std::span<uint8_t> data);
void AESDecryptCBC(std::span<const uint8_t> key, const AESBlock& iv, std::span<uint8_t> data);

// What is wrong with stored AES data.
enum class AESDataFault { None, ShorterThanIV, NotWholeBlocks, BadPadding };

struct AESPlainText {
    AESDataFault Fault = AESDataFault::None;
    // Where the clear bytes lie in the buffer after decryption: behind the initial vector.
    size_t Offset = 0;
    size_t Length = 0;
};

// Decrypts stored data (initial vector, cipher text) in place and finds the clear bytes within it. The data
// must hold the vector and a whole number of blocks after it; the padding must be 1 to 16 bytes all of its
// own length. Exactly one block, the vector alone, gives no bytes (some writers store empty strings so).
// On a fault nothing is decrypted and the buffer is left as it was.
AESPlainText AESDecryptStored(std::span<const uint8_t> key, std::span<uint8_t> data);

}  // namespace kp
