#pragma once
// Exceptions of the standard security handler and their message texts.
// Most conditions raise the general exception (pw::Exception) with one of these texts; a /P of the wrong
// kind, an encryption method this handler cannot decrypt and stored data that cannot be decrypted have
// classes of their own.

#include <string>
#include <string_view>

#include "platform/Exception.h"

namespace kp::security {

namespace msg {
inline constexpr std::string_view kInvalidFileId = "Invalid FileId.";
inline constexpr std::string_view kInvalidOwnerKey = "Invalid Owner Key.";
inline constexpr std::string_view kInvalidUserKey = "Invalid User Key.";
inline constexpr std::string_view kInvalidPermission = "Invalid permission in encryption dictionary";
inline constexpr std::string_view kSettingsLocked = "User cannot change encryption settings";
inline constexpr std::string_view kRC4KeyLength = "RC4: Invalid key length";
// A crypt filter this handler cannot decrypt is refused before any password is tried; the fill names the
// method or the filter (for instance "/AESV3" with a revision that has no 32-byte key).
inline constexpr std::string_view kUnsupportedMethod = "Unsupported encryption method: %s";
// Revisions 5 and 6: /OE, /UE or /Perms missing or too short; the fill is the key.
inline constexpr std::string_view kInvalidAESEntry = "Invalid %s in encryption dictionary";
// Revisions 5 and 6: the accepted password's key decrypts a /Perms that does not repeat /P.
inline constexpr std::string_view kPermsMismatch = "Encryption dictionary /Perms does not match /P";
// AES data of one string or stream that cannot be decrypted; the fill is the object's number and generation.
inline constexpr std::string_view kAESShorterThanIV = "Cannot decrypt object %s: shorter than its AES initial vector";
inline constexpr std::string_view kAESNotWholeBlocks = "Cannot decrypt object %s: not a whole number of AES blocks";
inline constexpr std::string_view kAESBadPadding = "Cannot decrypt object %s: bad AES padding";
}  // namespace msg

// /P is neither an integer nor a 64-bit integer object.
class EInvalidPermission : public pw::Exception {
public:
    EInvalidPermission() : pw::Exception(std::string(msg::kInvalidPermission)) {}
};

// The /Encrypt dictionary asks for a crypt filter or method this handler does not have.
class EUnsupportedEncryption : public pw::Exception {
public:
    explicit EUnsupportedEncryption(std::string_view method)
        : pw::Exception(pw::FillMessage(msg::kUnsupportedMethod, pw::ReadableToken(method))) {}
};

// A string or stream whose AES data are damaged: its object cannot be read.
class EDecryptionError : public pw::Exception {
public:
    using pw::Exception::Exception;
};

}  // namespace kp::security
