#include "engine/security/EncryptDictionary.h"

#include <algorithm>

#include "engine/security/SecurityErrors.h"
#include "engine/syntax/HexText.h"

namespace kp {
namespace {

// The key length given by /Length for revision 3: 40 to 128 bits in steps of 8.
constexpr int32_t kMinKeyBits = 40;
constexpr int32_t kMaxKeyBits = 128;
constexpr int32_t kBitsPerByte = 8;
// /Length when the dictionary has none.
constexpr int32_t kDefaultKeyBits = 40;
// /R of the crypt-filter handler and of the AES-256 handler.
constexpr int32_t kRevision4 = 4;
constexpr int32_t kAES256Revisions[] = {srRevision5, srRevision6};

const TkpPDFIntegerObject* IntegerEntry(const TkpPDFDictObject& dict, std::string_view key) {
    return As<TkpPDFIntegerObject>(dict.Lookup(key));
}

bool IsAES256Revision(const TkpPDFDictObject& encrypt) {
    const auto* revision = IntegerEntry(encrypt, "/R");
    if (revision == nullptr) return false;
    for (const int32_t r : kAES256Revisions) {
        if (revision->Value == r) return true;
    }
    return false;
}

// Revisions 5 and 6 have a 32-byte key for AES-256 alone; the others have at most 16 bytes, which AES-256
// cannot use. A method the key does not fit is refused before any password is tried.
void CheckMethods(const CryptFilterMethods& filters, bool aes256) {
    if (aes256) {
        if (filters.Uses(CryptMethod::RC4)) throw security::EUnsupportedEncryption("/V2");
        if (filters.Uses(CryptMethod::AES128)) throw security::EUnsupportedEncryption("/AESV2");
    } else if (filters.Uses(CryptMethod::AES256)) {
        throw security::EUnsupportedEncryption("/AESV3");
    }
}

// The text of a string entry, empty when the entry is missing; another kind is an invalid cast.
std::string StringEntryText(const TkpPDFDictObject& dict, std::string_view key) {
    const TkpPDFObject* value = dict.Lookup(key);
    if (value == nullptr) return {};
    const auto* text = As<TkpPDFStringObject>(value);
    if (text == nullptr) ThrowWrongKind(value, otString);
    return text->Text;
}

// The bytes of a string entry (a hexadecimal string decoded), empty when the entry is missing; another
// kind is an invalid cast.
std::string StringEntryBytes(const TkpPDFDictObject& dict, std::string_view key) {
    const TkpPDFObject* value = dict.Lookup(key);
    if (value == nullptr) return {};
    const auto* text = As<TkpPDFStringObject>(value);
    if (text == nullptr) ThrowWrongKind(value, otString);
    return text->IsHex ? HexToBytes(text->StringValue()) : text->StringValue();
}

// The first bytes of a string entry into field; an entry shorter than the field raises message.
template <size_t N>
void CopyEntry(const TkpPDFDictObject& encrypt, std::string_view key, std::array<uint8_t, N>& field,
               const std::string& message) {
    const std::string bytes = StringEntryBytes(encrypt, key);
    if (bytes.size() < N) throw pw::Exception(message);
    std::copy_n(bytes.begin(), N, field.begin());
}

AES256Entries ReadAES256Entries(const TkpPDFDictObject& encrypt) {
    AES256Entries entries;
    entries.Revision = IntegerEntry(encrypt, "/R")->Value;
    CopyEntry(encrypt, "/O", entries.Owner, std::string(security::msg::kInvalidOwnerKey));
    CopyEntry(encrypt, "/U", entries.User, std::string(security::msg::kInvalidUserKey));
    CopyEntry(encrypt, "/OE", entries.OwnerWrapped, pw::FillMessage(security::msg::kInvalidAESEntry, "/OE"));
    CopyEntry(encrypt, "/UE", entries.UserWrapped, pw::FillMessage(security::msg::kInvalidAESEntry, "/UE"));
    if (encrypt.Lookup("/Perms") != nullptr) {
        AESBlock perms;
        CopyEntry(encrypt, "/Perms", perms, pw::FillMessage(security::msg::kInvalidAESEntry, "/Perms"));
        entries.Perms = perms;
    }
    return entries;
}

bool MetadataInClear(const TkpPDFDictObject& encrypt) {
    const auto* encryptMetadata = As<TkpPDFBooleanObject>(encrypt.Lookup("/EncryptMetadata"));
    return encryptMetadata != nullptr && !encryptMetadata->Value;
}

void ReadFileID(TkpPDFDecrypt& decrypt, const TkpPDFArrayObject* id) {
    // Without an identifier the key computations leave it out, as other readers do.
    if (id == nullptr || id->Count() == 0) return;
    const auto* first = As<TkpPDFStringObject>(id->Items(0));
    if (first == nullptr) ThrowWrongKind(id->Items(0), otString);
    const std::string value = first->StringValue();
    if (!first->IsHex && value.size() == 32 && IsHexDigits(value)) {
        // Thirty-two hexadecimal characters in a literal are read as the digits of a 16-byte identifier.
        decrypt.SetFileID(value);
        return;
    }
    // Any other identifier is taken as the bytes it holds (a hexadecimal string decoded), whatever its
    // length: real writers store 16 binary bytes in a literal string, and the key derivation wants them as
    // they are. Only an empty identifier is refused.
    TkpByteArray bytes = first->IsHex ? HexToByteArray(value) : TkpByteArray(value.begin(), value.end());
    if (bytes.empty()) throw pw::Exception(std::string(security::msg::kInvalidFileId));
    decrypt.SetFileIDBytes(std::move(bytes));
}

void ReadPermissions(TkpPDFDecrypt& decrypt, const TkpPDFDictObject& encrypt) {
    const TkpPDFObject* value = encrypt.Lookup("/P");
    if (const auto* integer = As<TkpPDFIntegerObject>(value)) {
        decrypt.SetPermissionFlags(integer->Value);
    } else if (const auto* int64 = As<TkpPDFInt64Object>(value)) {
        decrypt.SetPermissionFlags(int64->Value);
    } else {
        throw security::EInvalidPermission();
    }
}

// /Length in bits; the level follows from it alone.
int32_t ReadLength(TkpPDFDecrypt& decrypt, const TkpPDFDictObject& encrypt) {
    int32_t bits = kDefaultKeyBits;
    if (const TkpPDFObject* value = encrypt.Lookup("/Length")) {
        const auto* integer = As<TkpPDFIntegerObject>(value);
        if (integer == nullptr) ThrowWrongKind(value, otInteger);
        bits = integer->Value;
    }
    decrypt.SetLevel(bits == kDefaultKeyBits ? el40bit : el128bit);
    return bits;
}

// The algorithm of /R: a revision-3 document keeps revision 3 whatever its key length, as the PDF
// standard has it; a key length of 40 alone would otherwise pick revision 2 and refuse the right password.
void ApplyRevision(TkpPDFDecrypt& decrypt, const TkpPDFDictObject& encrypt, int32_t bits) {
    const auto* revision = IntegerEntry(encrypt, "/R");
    if (revision == nullptr) return;
    if (revision->Value == srRevision2) {
        decrypt.SetAlgorithm(srRevision2, kMinKeyLength);
    } else if (revision->Value == srRevision3 || revision->Value == kRevision4) {
        const bool standardLength = bits >= kMinKeyBits && bits <= kMaxKeyBits && bits % kBitsPerByte == 0;
        decrypt.SetAlgorithm(srRevision3,
                             standardLength ? static_cast<size_t>(bits / kBitsPerByte) : decrypt.KeyLength());
        if (revision->Value == kRevision4 && MetadataInClear(encrypt)) decrypt.SetEncryptMetadata(false);
    }
}

}  // namespace

void ReadEncryptDictionary(TkpPDFDecrypt& decrypt, const TkpPDFDictObject& encrypt, const TkpPDFArrayObject* id) {
    const CryptFilterMethods filters = ReadCryptFilters(encrypt);
    const bool aes256 = IsAES256Revision(encrypt);
    CheckMethods(filters, aes256);
    decrypt.SetCryptFilters(filters);
    // The AES-256 handler's keys do not depend on the file identifier.
    if (!aes256) ReadFileID(decrypt, id);
    decrypt.SetOwnerKey(StringEntryText(encrypt, "/O"));
    decrypt.SetUserKey(StringEntryText(encrypt, "/U"));
    ReadPermissions(decrypt, encrypt);
    ApplyRevision(decrypt, encrypt, ReadLength(decrypt, encrypt));
    // AES-128 keys are 128 bits long, whatever /Length says (crypt-filter documents often have none).
    if (filters.Uses(CryptMethod::AES128)) decrypt.SetAlgorithm(srRevision3, kMaxKeyLength);
    if (aes256) {
        if (MetadataInClear(encrypt)) decrypt.SetEncryptMetadata(false);
        decrypt.SetAES256Entries(ReadAES256Entries(encrypt));
    }
}

bool PrepareStandardDecryption(std::unique_ptr<TkpPDFDecrypt>& current, TkpPDFStreamReader* reader,
                               const TkpPDFDictObject& encrypt, const TkpPDFArrayObject* id, std::string_view password,
                               TkpPDFEncryptionSettings& settings) {
    if (reader != nullptr && current != nullptr && reader->Decryptor() == current.get()) {
        reader->SetDecryptor(nullptr);
    }
    current = std::make_unique<TkpPDFDecrypt>();
    ReadEncryptDictionary(*current, encrypt, id);
    if (reader != nullptr) reader->SetDecryptor(current.get());
    return current->VerifyPassword(settings, password);
}

}  // namespace kp
