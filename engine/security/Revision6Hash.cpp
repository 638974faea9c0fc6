#include "engine/security/Revision6Hash.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/security/AESCipher.h"
#include "engine/security/Crypto.h"

namespace kp {
namespace {

// Revision 6 hashes at least this many rounds, then goes on until the last byte of the round's cipher
// text is at most the round number less kRoundMargin.
constexpr int kMinimumRounds = 64;
constexpr int kRoundMargin = 32;
// Each round encrypts the password, the hash and the user key repeated this many times.
constexpr int kRepeats = 64;

std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

PasswordHashBytes PasswordHash(int revision, std::string_view password, std::span<const uint8_t> salt,
                             std::span<const uint8_t> userKey) {
    const std::span<const uint8_t> secret = BytesOf(password.substr(0, kAES256PasswordLimit));
    std::vector<uint8_t> hash = SHA2Of(256, {secret, salt, userKey});

    if (revision == 6) {
        std::vector<uint8_t> block;
        for (int round = 0;; ++round) {
            block.clear();
            for (int i = 0; i < kRepeats; ++i) {
                block.insert(block.end(), secret.begin(), secret.end());
                block.insert(block.end(), hash.begin(), hash.end());
                block.insert(block.end(), userKey.begin(), userKey.end());
            }
            // The key is the hash's first 16 bytes, the initial vector its next 16. The block is a whole
            // number of AES blocks: 64 repeats of anything are a multiple of 16 bytes.
            AESBlock iv;
            std::copy_n(hash.begin() + kAESBlockSize, kAESBlockSize, iv.begin());
            AESEncryptCBC(std::span<const uint8_t>(hash.data(), kAES128KeyLength), iv, block);
            // The first 16 bytes taken as a 128-bit number modulo 3: 256 is 1 modulo 3, so the byte sum serves.
            const int pick = std::accumulate(block.begin(), block.begin() + kAESBlockSize, 0) % 3;
            hash = SHA2Of(pick == 0 ? 256 : pick == 1 ? 384 : 512, {block});
            if (round >= kMinimumRounds - 1 && block.back() <= round + 1 - kRoundMargin) break;
        }
    }
    PasswordHashBytes result;
    std::copy_n(hash.begin(), kPasswordHashLength, result.begin());
    return result;
}

}  // namespace kp
