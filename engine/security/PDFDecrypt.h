#pragma once
// TkpPDFDecrypt: the decrypting direction of the standard security handler. It checks a password
// against /O and /U, keeps the document key when one is accepted, and decrypts strings and stream data
// for the reader with the method of their crypt filter: RC4 or AES-128 keyed per object, or AES-256 with
// the document key. Password checks live in PDFDecrypt.cpp, the decryption of data in ObjectDecryption.cpp.
//
// Call order: the level (or algorithm), the crypt filters and the entries of /Encrypt first, then
// VerifyPassword (or the Check operations); DecryptString and DecryptStreamData are meaningful only after a
// password was accepted.

#include <cstdint>
#include <string>
#include <string_view>

#include <optional>

#include "engine/security/AESKeyDerivation.h"
#include "engine/security/BasePDFCrypt.h"
#include "engine/security/CryptFilters.h"
#include "engine/security/EncryptionSettings.h"
#include "engine/syntax/Decryptor.h"

namespace kp {

// The fixed start of the owner password recorded for a document opened with its user password.
inline constexpr std::string_view kGeneratedOwnerPrefix = "Pagewren";

class TkpPDFDecrypt final : public TkpBasePDFCrypt, public IkpPDFDecryptor {
public:
    // text is the first /ID string's value: exactly 32 characters, read as hexadecimal digits; any other
    // length raises a plain exception "Invalid FileId.".
    void SetFileID(std::string_view text);
    // The identifier's bytes as they are (a literal identifier that is not 32 hexadecimal characters, or a
    // decoded hexadecimal one).
    void SetFileIDBytes(TkpByteArray bytes);
    // text is the string object's text with its delimiters: "<...>" is read as hexadecimal digits,
    // anything else as the bytes between the first and the last character. The first 32 bytes are kept,
    // a shorter value is filled up with zeros. A missing entry (empty text) or an empty string raises a
    // plain exception "Invalid Owner Key." / "Invalid User Key.".
    void SetOwnerKey(std::string_view text);
    void SetUserKey(std::string_view text);
    // The /P value (an integer is sign-extended by the caller).
    void SetPermissionFlags(int64_t value);
    // Revisions 5 and 6: the entries their passwords are checked against; sets the revision too. The
    // document key is then AES256Key(); EncryptionKey, KeyLength and ObjectKey are not used.
    void SetAES256Entries(const AES256Entries& entries);
    // The methods for strings, streams and embedded files: RC4 throughout unless set.
    void SetCryptFilters(const CryptFilterMethods& filters) { filters_ = filters; }
    const CryptFilterMethods& CryptFilters() const { return filters_; }
    // Revisions 5 and 6: the 32-byte document key, valid once a password was accepted.
    const AES256KeyBytes& AES256Key() const { return aes256Key_; }
    const PermissionByteArray& PermissionFlags() const { return permissionFlags_; }
    bool OwnerAuthenticated() const { return ownerAuthenticated_; }

    // 0 when password is the user password (EncryptionKey is then set), -1 otherwise (EncryptionKey
    // unchanged). Revisions 5 and 6 set AES256Key instead, and raise "Encryption dictionary /Perms does not
    // match /P" when the key's /Perms does not repeat /P and /EncryptMetadata.
    int CheckUserPassword(std::string_view password);
    // 0 when password is the owner password: the user password recovered from /O is handed back in
    // userPassword and checked with CheckUserPassword, which sets EncryptionKey. -1 otherwise. For
    // revision 3 with a key under 128 bits, both ways of hashing the owner key are tried (see
    // OwnerKeyDigest). Revisions 5 and 6 check /O directly and unwrap the key from /OE, as for the user
    // password; /O holds no user password there, so userPassword comes back empty.
    int CheckOwnerPassword(std::string_view password, std::string& userPassword);
    // Tries password as owner, then as user password, and records the outcome in settings. An owner
    // keeps all permissions; a user gets the permissions of /P and the settings are locked afterwards.
    // False, and settings untouched, when neither accepts it. A locked settings record raises
    // "User cannot change encryption settings" when a password is accepted.
    bool VerifyPassword(TkpPDFEncryptionSettings& settings, std::string_view password);
    // Clears the permissions whose /P bit is 0; bits 9 to 12 count from revision 3 on. Does nothing for
    // an owner-authenticated document.
    void RestrictPermissions();

    // Decrypts a string in place with the strings' method: RC4 keeps the length; AES takes the initial
    // vector off the front and the padding off the end. Damaged AES data raise security::EDecryptionError
    // naming the object ("Cannot decrypt object 12 0: bad AES padding") and leave bytes unchanged.
    void DecryptString(std::string& bytes, int32_t objectNumber, int32_t generation) override;
    // The same over the whole buffer with the streams' method. Also serves data read before the handler
    // existed, such as an object stream's: pass that stream's own object number and generation.
    void DecryptStreamData(pw::MemoryStream& data, int32_t objectNumber, int32_t generation) override;
    // As DecryptStreamData, with the method the stream's /Type asks for: /EmbeddedFile the embedded files'
    // method, /Metadata nothing when /EncryptMetadata is false, /XRef nothing (never encrypted).
    void DecryptStream(pw::MemoryStream& data, int32_t objectNumber, int32_t generation,
                       const TkpPDFDictObject& dictionary) override;

private:
    // The candidate user password that /O holds under the owner password.
    std::string UserPasswordFromOwnerKey(std::string_view password, size_t hashedLength) const;
    // Revisions 5 and 6: keeps key, once /Perms agrees, and returns 0; -1 without a key.
    int AcceptAES256Key(const std::optional<AES256KeyBytes>& key);
    // Decrypts bytes in place with method; returns the range of the clear bytes within them.
    std::pair<size_t, size_t> Decrypt(CryptMethod method, std::span<uint8_t> bytes, int32_t objectNumber,
                                      int32_t generation) const;
    // Decrypts a stream's whole buffer with method, keeping only the clear bytes.
    void DecryptBuffer(CryptMethod method, pw::MemoryStream& data, int32_t objectNumber,
                       int32_t generation) const;

    PermissionByteArray permissionFlags_{};
    int64_t permissionValue_ = 0;
    bool ownerAuthenticated_ = false;
    CryptFilterMethods filters_;
    std::optional<AES256Entries> aes256_;
    AES256KeyBytes aes256Key_{};
};

// The owner password recorded for a document opened with its user password: kGeneratedOwnerPrefix, the
// local date and time as yyyymmddhhnnss, and a random number from 0 to 2147483646.
std::string GeneratedOwnerPassword();

}  // namespace kp
