// The decryption of strings and stream data by TkpPDFDecrypt: each with the method of its crypt filter.
#include "engine/security/PDFDecrypt.h"

#include <string>

#include "engine/security/SecurityErrors.h"

namespace kp {
namespace {

// Object 12, generation 0 gives "12 0", which is filled into the fault message.
std::string ObjectName(int32_t objectNumber, int32_t generation) {
    return std::to_string(objectNumber) + " " + std::to_string(generation);
}

[[noreturn]] void RaiseFault(AESDataFault fault, int32_t objectNumber, int32_t generation) {
    using namespace security::msg;
    // Any fault other than ShorterThanIV or NotWholeBlocks is reported as bad padding. Callers
    // only come here when the fault is not None.
    const std::string_view pattern = fault == AESDataFault::ShorterThanIV    ? kAESShorterThanIV
                                     : fault == AESDataFault::NotWholeBlocks ? kAESNotWholeBlocks
                                                                                : kAESBadPadding;
    throw security::EDecryptionError(pw::FillMessage(pattern, ObjectName(objectNumber, generation)));
}

// True only when /Type is a name equal to type. A missing /Type, or one of another kind, reads as
// false.
bool HasType(const TkpPDFDictObject& dictionary, std::string_view type) {
    const auto* name = As<TkpPDFNameObject>(dictionary.Lookup("/Type"));
    return name != nullptr && name->Text == type;
}

}  // namespace

// Decrypts bytes in place and returns where the plain text lies inside them, as an offset and a
// length. Identity and RC4 keep the whole span, while AES returns the window that AESDecryptStored
// reports.
std::pair<size_t, size_t> TkpPDFDecrypt::Decrypt(CryptMethod method, std::span<uint8_t> bytes,
                                                 int32_t objectNumber, int32_t generation) const {
    switch (method) {
        case CryptMethod::Identity: break;
        // The RC4 output has the input's length, so the full span is returned below.
        case CryptMethod::RC4: RC4Crypt(ObjectKey(objectNumber, generation), bytes); break;
        case CryptMethod::AES128:
        case CryptMethod::AES256: {
            // AES-128 asks ObjectKey for a per-object key with its third argument set. AES-256
            // uses the one document key in aes256Key_ for every object.
            const TkpByteArray objectKey = method == CryptMethod::AES128 ? ObjectKey(objectNumber, generation, true)
                                                              : TkpByteArray(aes256Key_.begin(), aes256Key_.end());
            const AESPlainText clear = AESDecryptStored(objectKey, bytes);
            // Malformed data raises EDecryptionError naming the object, so no window is returned
            // for it.
            if (clear.Fault != AESDataFault::None) RaiseFault(clear.Fault, objectNumber, generation);
            return {clear.Offset, clear.Length};
        }
    }
    return {0, bytes.size()};
}

void TkpPDFDecrypt::DecryptString(std::string& bytes, int32_t objectNumber, int32_t generation) {
    const auto [offset, length] =
        Decrypt(filters_.Strings, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()),
                objectNumber, generation);
    // The string is rebuilt only when the window differs from the whole, so Identity and RC4
    // results need no copy.
    if (offset != 0 || length != bytes.size()) bytes = bytes.substr(offset, length);
}

void TkpPDFDecrypt::DecryptBuffer(CryptMethod method, pw::MemoryStream& data, int32_t objectNumber,
                                  int32_t generation) const {
    std::vector<uint8_t>& bytes = data.Bytes();
    const auto [offset, length] = Decrypt(method, bytes, objectNumber, generation);
    if (offset != 0 || length != bytes.size()) {
        // Erasing the leading offset bytes first makes length count from the new start, so resize
        // keeps exactly the plain text.
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(offset));
        bytes.resize(length);
    }
}

// Uses the stream filter without looking at the dictionary. DecryptStream is the variant that
// honours /Type.
void TkpPDFDecrypt::DecryptStreamData(pw::MemoryStream& data, int32_t objectNumber, int32_t generation) {
    DecryptBuffer(filters_.Streams, data, objectNumber, generation);
}

void TkpPDFDecrypt::DecryptStream(pw::MemoryStream& data, int32_t objectNumber, int32_t generation,
                                  const TkpPDFDictObject& dictionary) {
    // Cross-reference streams are never encrypted, and metadata is in clear when /EncryptMetadata says so.
    if (HasType(dictionary, "/XRef") || (!EncryptMetadata() && HasType(dictionary, "/Metadata"))) return;
    // Embedded files use their own crypt filter. Every other encrypted stream, metadata included
    // when it is encrypted, uses the stream filter.
    const CryptMethod method = HasType(dictionary, "/EmbeddedFile") ? filters_.EmbeddedFiles : filters_.Streams;
    DecryptBuffer(method, data, objectNumber, generation);
}

}  // namespace kp
