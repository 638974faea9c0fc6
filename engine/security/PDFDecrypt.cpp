/*
 * Loads the standard handler's entries into TkpPDFDecrypt and checks a password against them. The
 * setters run first, storing /ID, /O, /U, /P and the AES-256 entries. VerifyPassword then tries
 * the password as owner, falls back to user, and on success writes the passwords, permissions and
 * level into the settings record. The owner check recovers the user password from /O and reuses
 * CheckUserPassword, so both paths end with the key stored by StoreEncryptionKey or in aes256Key_.
 */
#include "engine/security/PDFDecrypt.h"

#include <algorithm>
#include <ctime>
#include <random>

#include "engine/security/SecurityErrors.h"
#include "engine/syntax/HexText.h"

namespace kp {
namespace {

// The file identifier is given as 32 hexadecimal digits (16 bytes).
constexpr size_t kFileIDDigits = 32;
// Largest random number in a generated owner password.
constexpr int32_t kGeneratedRandomMax = 2147483646;

// The bytes of /O or /U from the string object's text (see SetOwnerKey); an empty value raises.
Key32 KeyFromText(std::string_view text, std::string_view errorText) {
    std::string bytes;
    // The text still carries its delimiters. "<4142>" loses its angle brackets and is hex-decoded,
    // while any other text loses its first and last characters and is kept as it is. Text under 2
    // characters leaves bytes empty.
    if (text.size() >= 2) {
        const std::string_view inner = text.substr(1, text.size() - 2);
        bytes = text.front() == '<' && text.back() == '>' ? HexToBytes(inner) : std::string(inner);
    }
    if (bytes.empty()) throw pw::Exception(std::string(errorText));
    Key32 key{};
    // Longer values are cut to 32 bytes, and shorter ones end in zero bytes because key starts
    // zeroed.
    std::copy_n(bytes.begin(), std::min(bytes.size(), key.size()), key.begin());
    return key;
}

// Bit number (1 is the lowest) of the /P value.
bool PermissionBit(const PermissionByteArray& flags, int bit) {
    const int index = bit - 1;
    // Bit 3 has index 2, which is byte 0 with shift 2. Bit 12 has index 11, which is byte 1 with
    // shift 3.
    return (flags[static_cast<size_t>(index / 8)] >> (index % 8) & 1) != 0;
}

}  // namespace

void TkpPDFDecrypt::SetFileID(std::string_view text) {
    // Only the 32-digit form is accepted here. Other identifiers go through SetFileIDBytes.
    if (text.size() != kFileIDDigits) throw pw::Exception(std::string(security::msg::kInvalidFileId));
    fileID_ = HexToByteArray(text);
}

void TkpPDFDecrypt::SetFileIDBytes(TkpByteArray bytes) { fileID_ = std::move(bytes); }

void TkpPDFDecrypt::SetOwnerKey(std::string_view text) {
    ownerKey_ = KeyFromText(text, security::msg::kInvalidOwnerKey);
}

void TkpPDFDecrypt::SetUserKey(std::string_view text) {
    userKey_ = KeyFromText(text, security::msg::kInvalidUserKey);
}

void TkpPDFDecrypt::SetPermissionFlags(int64_t value) {
    permissionFlags_ = PermissionBytes(value);
    // The raw value is kept as well, because the AES-256 /Perms check compares against it rather
    // than against the four bytes.
    permissionValue_ = value;
}

void TkpPDFDecrypt::SetAES256Entries(const AES256Entries& entries) {
    aes256_ = entries;
    // Any revision other than 5 is treated as 6, and both get kMaxKeyLength.
    SetAlgorithm(entries.Revision == srRevision5 ? srRevision5 : srRevision6, kMaxKeyLength);
}

// Returns -1 when the password yielded no key and 0 once the key is stored. A key that fails the
// /Perms check throws instead of returning.
int TkpPDFDecrypt::AcceptAES256Key(const std::optional<AES256KeyBytes>& key) {
    if (!key) return -1;
    // Documents without /Perms skip this check.
    if (aes256_->Perms && !PermsMatch(*key, *aes256_->Perms, permissionValue_, EncryptMetadata())) {
        throw pw::Exception(std::string(security::msg::kPermsMismatch));
    }
    aes256Key_ = *key;
    return 0;
}

int TkpPDFDecrypt::CheckUserPassword(std::string_view password) {
    if (aes256_) return AcceptAES256Key(UserDocumentKey(*aes256_, password));
    const MD5Digest digest =
        DocumentKeyDigest(password, ownerKey_, permissionFlags_, fileID_, !EncryptMetadata(), Revision(), KeyLength());
    Key32 check = userKey_;
    bool accepted;
    // Revision 2 keeps the RC4-encrypted padding in /U, so the right password decrypts all 32
    // bytes back to it. Revision 3 compares only the first 16 bytes against the MD5 of the padding
    // and /ID.
    if (Revision() == srRevision2) {
        RC4Crypt(KeyPart(digest), check);
        accepted = check == kPasswordPadding;
    } else {
        RC4Passes(KeyPart(digest), check, true);
        const MD5Digest expected = UserCheckDigest(fileID_);
        accepted = std::equal(expected.begin(), expected.end(), check.begin());
    }
    if (!accepted) return -1;
    // Reached only on a match, so a rejected password stores no key.
    StoreEncryptionKey(digest);
    return 0;
}

std::string TkpPDFDecrypt::UserPasswordFromOwnerKey(std::string_view password, size_t hashedLength) const {
    const MD5Digest digest = OwnerKeyDigest(password, Revision(), hashedLength);
    Key32 user = ownerKey_;
    if (Revision() == srRevision2) {
        RC4Crypt(KeyPart(digest), user);
    } else {
        RC4Passes(KeyPart(digest), user, true);
    }
    // The recovered password ends where its padding begins.
    const auto end = std::search(user.begin(), user.end(), kPasswordPadding.begin(), kPasswordPadding.begin() + 2);
    return std::string(user.begin(), end);
}

int TkpPDFDecrypt::CheckOwnerPassword(std::string_view password, std::string& userPassword) {
    if (aes256_) {
        // An AES-256 owner key does not yield the user password, so it is reported as empty.
        userPassword.clear();
        return AcceptAES256Key(OwnerDocumentKey(*aes256_, password));
    }
    // The owner password is right when the user password it decrypts from /O passes the user
    // check.
    userPassword = UserPasswordFromOwnerKey(password, kMD5DigestLength);
    if (CheckUserPassword(userPassword) == 0) return 0;
    // Revision 3 with a key under 128 bits: writers differ on how many bytes the 50 rounds hash (the PDF
    // standard says all 16, others hash only the key's bytes), so the second way is tried too.
    if (Revision() == srRevision3 && KeyLength() < kMaxKeyLength) {
        // For a 5-byte key, the first try rehashes 16 bytes per round and this one rehashes 5.
        std::string other = UserPasswordFromOwnerKey(password, KeyLength());
        if (CheckUserPassword(other) == 0) {
            userPassword = std::move(other);
            return 0;
        }
    }
    return -1;
}

bool TkpPDFDecrypt::VerifyPassword(TkpPDFEncryptionSettings& settings, std::string_view password) {
    std::string userPassword;
    // The owner check comes first, so a password valid as both owner and user gets the owner's
    // full rights.
    if (CheckOwnerPassword(password, userPassword) == 0) {
        ownerAuthenticated_ = true;
        settings.SetEnabled(true);
        settings.SetOwnerPassword(std::string(password));
        settings.SetUserPassword(userPassword);
        settings.SetUserPermissions(Permissions());
        settings.SetLevel(Level());
        return true;
    }
    if (CheckUserPassword(password) == 0) {
        // User access trims the permissions by /P before they are copied into settings.
        RestrictPermissions();
        settings.SetEnabled(true);
        settings.SetUserPassword(std::string(password));
        // The real owner password is unknown here, so a generated one stands in, and settings is
        // locked against change below.
        settings.SetOwnerPassword(GeneratedOwnerPassword());
        settings.SetUserPermissions(Permissions());
        settings.SetLevel(Level());
        settings.SetChangeable(false);
        return true;
    }
    return false;
}

void TkpPDFDecrypt::RestrictPermissions() {
    // An owner keeps every permission, because /P only limits a user.
    if (ownerAuthenticated_) return;
    struct Rule {
        int bit;
        TkpUserPermissionsType permission;
    };
    static constexpr Rule kAllRevisions[] = {{3, AllowPrint}, {4, AllowModify}, {5, AllowCopy}, {6, AllowAnnotation}};
    static constexpr Rule kFromRevision3[] = {
        {9, AllowFormFill}, {10, AllowAccessibility}, {11, AllowDocAssembly}, {12, AllowHighResPrint}};
    for (const Rule& rule : kAllRevisions) {
        if (!PermissionBit(permissionFlags_, rule.bit)) permissions_.Exclude(rule.permission);
    }
    // Bits 9 to 12 apply only from revision 3, so a revision-2 document leaves those permissions
    // as they were.
    if (Revision() != srRevision2) {
        for (const Rule& rule : kFromRevision3) {
            if (!PermissionBit(permissionFlags_, rule.bit)) permissions_.Exclude(rule.permission);
        }
    }
}

std::string GeneratedOwnerPassword() {
    // The result is the prefix, the local time as YYYYMMDDhhmmss, and a random number from 0 to
    // 2147483646.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // 16 bytes hold the 14 stamp digits plus the terminator.
    char stamp[16] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int32_t> number(0, kGeneratedRandomMax);
    return std::string(kGeneratedOwnerPrefix) + stamp + std::to_string(number(generator));
}

}  // namespace kp
