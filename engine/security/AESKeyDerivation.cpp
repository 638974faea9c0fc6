#include "engine/security/AESKeyDerivation.h"

#include <algorithm>

namespace kp {
namespace {

// Where the parts of /O and /U lie.
constexpr size_t kHashEnd = kPasswordHashLength;
constexpr size_t kSaltLength = 8;
constexpr size_t kValidationSalt = kHashEnd;
constexpr size_t kKeySalt = kHashEnd + kSaltLength;

// The check of one password against /O or /U, and the key it unwraps from /OE or /UE.
std::optional<AES256KeyBytes> DocumentKey(int revision, std::span<const uint8_t, kAES256KeyEntryLength> entry,
                                        std::span<const uint8_t, kAES256WrappedKeyLength> wrapped,
                                        std::string_view password, std::span<const uint8_t> userKey) {
    const PasswordHashBytes check = PasswordHash(revision, password, entry.subspan(kValidationSalt, kSaltLength), userKey);
    if (!std::equal(check.begin(), check.end(), entry.begin())) return std::nullopt;
    const PasswordHashBytes keyKey = PasswordHash(revision, password, entry.subspan(kKeySalt, kSaltLength), userKey);
    AES256KeyBytes key;
    std::copy(wrapped.begin(), wrapped.end(), key.begin());
    // The key is wrapped without padding and with a zero initial vector.
    AESDecryptCBC(keyKey, AESBlock{}, key);
    return key;
}

}  // namespace

std::optional<AES256KeyBytes> UserDocumentKey(const AES256Entries& entries, std::string_view password) {
    return DocumentKey(entries.Revision, entries.User, entries.UserWrapped, password, {});
}

std::optional<AES256KeyBytes> OwnerDocumentKey(const AES256Entries& entries, std::string_view password) {
    return DocumentKey(entries.Revision, entries.Owner, entries.OwnerWrapped, password, entries.User);
}

bool PermsMatch(const AES256KeyBytes& key, const AESBlock& perms, int64_t permissions, bool encryptMetadata) {
    AESBlock clear = perms;
    AESDecryptCBC(key, AESBlock{}, clear);  // one block with a zero vector: plain AES
    const auto low = static_cast<uint32_t>(permissions);
    for (int i = 0; i < 4; ++i) {
        if (clear[static_cast<size_t>(i)] != static_cast<uint8_t>(low >> (8 * i))) return false;
    }
    return clear[8] == (encryptMetadata ? 'T' : 'F') && clear[9] == 'a' && clear[10] == 'd' && clear[11] == 'b';
}

}  // namespace kp
