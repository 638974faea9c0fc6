/*
 * Wraps nettle's AES-128 and AES-256 in CBC mode for in-place work, and unpacks PDF's stored form,
 * whose first block is the initial vector. Both public CBC calls go through RunCBC, which checks
 * the lengths, picks the key size from the key's length and lets nettle write over the buffer.
 * AESDecryptStored checks the shape and the padding before it decrypts the whole cipher text, so
 * each fault returns early with the buffer unchanged.
 */
#include "engine/security/AESCipher.h"

#include <nettle/aes.h>
#include <nettle/cbc.h>

#include <algorithm>
#include <stdexcept>

namespace kp {
namespace {

// nettle's block functions take their context as void*: these forward with the right type.
void Encrypt128(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    aes128_encrypt(static_cast<const aes128_ctx*>(context), length, dst, src);
}
void Decrypt128(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    aes128_decrypt(static_cast<const aes128_ctx*>(context), length, dst, src);
}
void Encrypt256(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    aes256_encrypt(static_cast<const aes256_ctx*>(context), length, dst, src);
}
void Decrypt256(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    aes256_decrypt(static_cast<const aes256_ctx*>(context), length, dst, src);
}

// This runs before the empty-data return, so a wrong key length throws even when there is nothing
// to encrypt.
void CheckShape(std::span<const uint8_t> key, std::span<uint8_t> data) {
    if (key.size() != kAES128KeyLength && key.size() != kAES256KeyLength) {
        throw std::invalid_argument("AES key of another length than 16 or 32 bytes");
    }
    if (data.size() % kAESBlockSize != 0) throw std::invalid_argument("AES data not a whole number of blocks");
}

void RunCBC(std::span<const uint8_t> key, const AESBlock& iv, std::span<uint8_t> data, bool encrypting) {
    CheckShape(key, data);
    if (data.empty()) return;
    AESBlock chain = iv;  // nettle advances the vector it is given
    if (key.size() == kAES128KeyLength) {
        aes128_ctx context;
        if (encrypting) {
            aes128_set_encrypt_key(&context, key.data());
            cbc_encrypt(&context, Encrypt128, kAESBlockSize, chain.data(), data.size(), data.data(), data.data());
        } else {
            aes128_set_decrypt_key(&context, key.data());
            cbc_decrypt(&context, Decrypt128, kAESBlockSize, chain.data(), data.size(), data.data(), data.data());
        }
    } else {
        aes256_ctx context;
        if (encrypting) {
            aes256_set_encrypt_key(&context, key.data());
            cbc_encrypt(&context, Encrypt256, kAESBlockSize, chain.data(), data.size(), data.data(), data.data());
        } else {
            aes256_set_decrypt_key(&context, key.data());
            cbc_decrypt(&context, Decrypt256, kAESBlockSize, chain.data(), data.size(), data.data(), data.data());
        }
    }
}

}  // namespace

void AESEncryptCBC(std::span<const uint8_t> key, const AESBlock& iv, std::span<uint8_t> data) {
    RunCBC(key, iv, data, true);
}

void AESDecryptCBC(std::span<const uint8_t> key, const AESBlock& iv, std::span<uint8_t> data) {
    RunCBC(key, iv, data, false);
}

AESPlainText AESDecryptStored(std::span<const uint8_t> key, std::span<uint8_t> data) {
    // The shape checks come before any decryption, so these faults leave the buffer as it was.
    if (data.size() < kAESBlockSize) return {AESDataFault::ShorterThanIV};
    if (data.size() % kAESBlockSize != 0) return {AESDataFault::NotWholeBlocks};
    if (data.size() == kAESBlockSize) return {AESDataFault::None, kAESBlockSize, 0};

    AESBlock iv;
    std::copy_n(data.begin(), kAESBlockSize, iv.begin());
    const std::span<uint8_t> cipher = data.subspan(kAESBlockSize);
    // The last block is decrypted first, alone, so that bad padding leaves the whole buffer untouched.
    AESBlock last;
    std::copy_n(cipher.end() - kAESBlockSize, kAESBlockSize, last.begin());
    AESBlock lastIV;
    // The last cipher block chains from the block just before it. With 32 bytes in all, that block
    // is the initial vector itself, since data.end() - 32 is data.begin().
    std::copy_n(data.end() - 2 * kAESBlockSize, kAESBlockSize, lastIV.begin());
    AESDecryptCBC(key, lastIV, last);
    const uint8_t pad = last.back();
    // A final byte of 3 needs the last three clear bytes all to be 3. A final byte of 0 or above
    // 16 fails, so pad never exceeds the 16 or more bytes of cipher text.
    const bool padded = pad >= 1 && pad <= kAESBlockSize &&
                        std::all_of(last.end() - pad, last.end(), [pad](uint8_t b) { return b == pad; });
    if (!padded) return {AESDataFault::BadPadding};

    AESDecryptCBC(key, iv, cipher);
    // With 48 bytes and a pad of 5, the clear bytes start at 16 and run 32 - 5 = 27 bytes. The
    // padding stays in the buffer behind them.
    return {AESDataFault::None, kAESBlockSize, cipher.size() - pad};
}

}  // namespace kp
