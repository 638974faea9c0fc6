/*
 * Implements the RC4-era password steps of the standard security handler as free functions that
 * the decryptor chains together. PadPassword feeds the document-key and owner-key digests. Each
 * digest is MD5 with 50 extra rounds for revision 3, and its leading bytes become the key handed
 * to RC4Crypt or RC4Passes. PermissionBytes and UserCheckDigest supply the other inputs those
 * checks compare against.
 */
#include "engine/security/KeyDerivation.h"

#include <algorithm>
#include <vector>

namespace kp {
namespace {

// /EncryptMetadata false adds these to the document key's digest.
constexpr std::array<uint8_t, 4> kMetadataClearMarker = {0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

Key32 PadPassword(std::string_view password) {
    Key32 padded{};
    const size_t taken = std::min(password.size(), kPasswordLength);
    std::copy_n(password.begin(), taken, padded.begin());
    // A 5-byte password takes padding bytes 0 to 26 into slots 5 to 31, while a 40-byte password
    // is cut to 32 and gets no padding.
    std::copy_n(kPasswordPadding.begin(), kPasswordLength - taken, padded.begin() + static_cast<ptrdiff_t>(taken));
    return padded;
}

PermissionByteArray PermissionBytes(int64_t value) {
    // Example: -3904 is ...FFF0C0, giving C0 F0 then FF FF. 1000 gives E8 03 00 00.
    const uint8_t high = value < 0 || value > 0xFFFF ? 0xFF : 0x00;
    return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF), high, high};
}

MD5Digest DocumentKeyDigest(std::string_view password, const Key32& ownerKey,
                               const PermissionByteArray& permissions, std::span<const uint8_t> fileID,
                               bool metadataClear, SecurityRevision revision, size_t keyLength) {
    const Key32 padded = PadPassword(password);
    const std::span<const uint8_t> marker =
        metadataClear ? std::span<const uint8_t>(kMetadataClearMarker) : std::span<const uint8_t>();
    MD5Digest digest = MD5Of({padded, ownerKey, permissions, fileID, marker});
    if (revision == srRevision3) {
        // A keyLength above 16 is clamped to the digest's size. A 5-byte key rehashes only
        // digest[0..4] each round, which gives a different result than rehashing all 16.
        const size_t hashed = std::min(keyLength, digest.size());
        for (int round = 0; round < kRevision3HashRounds; ++round) {
            digest = MD5Of({std::span<const uint8_t>(digest.data(), hashed)});
        }
    }
    return digest;
}

MD5Digest OwnerKeyDigest(std::string_view ownerPassword, SecurityRevision revision, size_t hashedLength) {
    MD5Digest digest = MD5Of({PadPassword(ownerPassword)});
    if (revision == srRevision3) {
        const size_t hashed = std::min(hashedLength, digest.size());
        for (int round = 0; round < kRevision3HashRounds; ++round) {
            digest = MD5Of({std::span<const uint8_t>(digest.data(), hashed)});
        }
    }
    return digest;
}

void RC4Passes(std::span<const uint8_t> key, std::span<uint8_t> data, bool decrypting) {
    std::vector<uint8_t> passKey(key.begin(), key.end());
    for (int step = 0; step < kRevision3RC4Passes; ++step) {
        const int pass = decrypting ? kRevision3RC4Passes - 1 - step : step;
        // Pass 0 leaves the key unchanged, and pass 19 XORs each byte with 0x13.
        for (size_t i = 0; i < key.size(); ++i) passKey[i] = static_cast<uint8_t>(key[i] ^ pass);
        RC4Crypt(passKey, data);
    }
}

MD5Digest UserCheckDigest(std::span<const uint8_t> fileID) {
    return MD5Of({kPasswordPadding, fileID});
}

}  // namespace kp
