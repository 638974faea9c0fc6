/*
 * Keeps the level, revision and key length consistent with one another, stores the document key
 * cut to its length, and derives each object's key from it by MD5.
 */
#include "engine/security/BasePDFCrypt.h"

#include <algorithm>

namespace kp {
namespace {

// Appended to an object's key material when its data are AES-128 encrypted.
constexpr uint8_t kAESSalt[] = {'s', 'A', 'l', 'T'};

constexpr uint8_t ByteOf(uint32_t value, int index) { return static_cast<uint8_t>(value >> (8 * index)); }

}  // namespace

void TkpBasePDFCrypt::SetLevel(TkpPDFEncryptionLevel level) {
    level_ = level;
    revision_ = level == el40bit ? srRevision2 : srRevision3;
    keyLength_ = level == el40bit ? kMinKeyLength : kMaxKeyLength;
}

void TkpBasePDFCrypt::SetAlgorithm(SecurityRevision revision, size_t keyLength) {
    revision_ = revision;
    // For example, 0 bytes becomes 5 and gives el40bit, while 7 stays 7 and gives el128bit.
    keyLength_ = std::clamp(keyLength, kMinKeyLength, kMaxKeyLength);
    level_ = keyLength_ == kMinKeyLength ? el40bit : el128bit;
}

void TkpBasePDFCrypt::StoreEncryptionKey(const MD5Digest& digest) {
    encryptionKey_.fill(0);
    // The key length is at most 16, the size of the digest. The fill clears bytes that a longer
    // earlier key left behind.
    std::copy_n(digest.begin(), keyLength_, encryptionKey_.begin());
}

TkpByteArray TkpBasePDFCrypt::ObjectKey(int32_t objectNumber, int32_t generation, bool aes) const {
    const auto number = static_cast<uint32_t>(objectNumber);
    const auto gen = static_cast<uint32_t>(generation);
    const uint8_t salt[kObjectKeySalt] = {ByteOf(number, 0), ByteOf(number, 1), ByteOf(number, 2), ByteOf(gen, 0),
                                          ByteOf(gen, 1)};
    const MD5Digest digest =
        MD5Of({KeyPart(encryptionKey_), salt, aes ? std::span<const uint8_t>(kAESSalt) : std::span<const uint8_t>()});
    // A 5-byte key gives 10 bytes. A 16-byte key would give 21, so it is cut to the digest's 16.
    const size_t length = std::min(keyLength_ + kObjectKeySalt, digest.size());
    return TkpByteArray(digest.begin(), digest.begin() + static_cast<ptrdiff_t>(length));
}

}  // namespace kp
