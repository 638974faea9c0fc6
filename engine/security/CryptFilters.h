#pragma once
// The crypt filters of an /Encrypt dictionary: which method decrypts strings, streams and embedded files.
// Documents of /V 1 to 3 use RC4 throughout; /V 4 and 5 name a filter of /CF (or /Identity) in /StrF,
// /StmF and /EFF, and the filter's /CFM gives the method.

#include <cstdint>

#include "engine/syntax/PDFObjects.h"

namespace kp {

enum class CryptMethod : uint8_t {
    Identity,  // stored in clear
    RC4,       // /V2, or any document before crypt filters
    AES128,    // /AESV2: AES-128 with a key per object
    AES256,    // /AESV3: AES-256 with the document key
};

struct CryptFilterMethods {
    CryptMethod Strings = CryptMethod::RC4;
    CryptMethod Streams = CryptMethod::RC4;
    CryptMethod EmbeddedFiles = CryptMethod::RC4;  // streams of /Type /EmbeddedFile

    bool Uses(CryptMethod method) const {
        return Strings == method || Streams == method || EmbeddedFiles == method;
    }
};

// The methods of encrypt. For /V 4 and 5: /StrF and /StmF default to /Identity, /EFF to /StmF's filter; a
// filter's /CFM is /None (clear, also when absent), /V2, /AESV2 or /AESV3. A filter name that is neither
// /Identity nor in /CF, or another /CFM, raises security::EUnsupportedEncryption naming it.
CryptFilterMethods ReadCryptFilters(const TkpPDFDictObject& encrypt);

}  // namespace kp
