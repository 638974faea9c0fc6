/*
 * Computes MD5 and SHA-2 digests over a list of byte spans fed in order, and applies RC4 in place,
 * each through nettle's init, update and digest calls. No state is kept between calls, since every
 * function builds its own context on the stack.
 */
#include "engine/security/Crypto.h"

#include <nettle/arcfour.h>
#include <nettle/md5.h>
#include <nettle/sha2.h>

#include <string>

#include "engine/security/SecurityErrors.h"

namespace kp {

MD5Digest MD5Of(std::initializer_list<std::span<const uint8_t>> parts) {
    md5_ctx context;
    md5_init(&context);
    // The parts are hashed as one joined message, so {a, b} gives the same digest as one span
    // holding a then b, and an empty span adds nothing.
    for (const auto part : parts) md5_update(&context, part.size(), part.data());
    MD5Digest digest{};
    md5_digest(&context, digest.size(), digest.data());
    return digest;
}

std::vector<uint8_t> SHA2Of(int bits, std::initializer_list<std::span<const uint8_t>> parts) {
    std::vector<uint8_t> digest;
    if (bits == 256) {
        sha256_ctx context;
        sha256_init(&context);
        for (const auto part : parts) sha256_update(&context, part.size(), part.data());
        digest.resize(SHA256_DIGEST_SIZE);
        sha256_digest(&context, digest.size(), digest.data());
    } else {
        // SHA-384 is SHA-512 with other initial values, cut to 48 bytes; nettle shares the context.
        sha512_ctx context;
        // Any bits value other than 256 or 384 reaches here and is treated as 512.
        bits == 384 ? sha384_init(&context) : sha512_init(&context);
        for (const auto part : parts) sha512_update(&context, part.size(), part.data());
        digest.resize(bits == 384 ? SHA384_DIGEST_SIZE : SHA512_DIGEST_SIZE);
        bits == 384 ? sha384_digest(&context, digest.size(), digest.data())
                    : sha512_digest(&context, digest.size(), digest.data());
    }
    return digest;
}

void RC4Crypt(std::span<const uint8_t> key, std::span<uint8_t> data) {
    // The length is checked before nettle sees the key, so a 0-byte or 257-byte key throws and
    // data is left as it was.
    if (key.size() < kRC4MinKeyLength || key.size() > kRC4MaxKeyLength) {
        throw pw::Exception(std::string(security::msg::kRC4KeyLength));
    }
    arcfour_ctx context;
    arcfour_set_key(&context, key.size(), key.data());
    // An empty span skips the cipher call entirely.
    if (!data.empty()) arcfour_crypt(&context, data.size(), data.data(), data.data());
}

}  // namespace kp
