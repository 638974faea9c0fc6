#pragma once
// The crypt filters of an /Encrypt dictionary: which method decrypts strings, streams and embedded files.
// Documents of /V 1 to 3 use RC4 throughout; /V 4 and 5 name a filter of /CF (or /Identity) in /StrF,
// /StmF and /EFF, and the filter's /CFM gives the method.

#include <cstdint>

#include "engine/syntax/PDFObjects.h"

namespace kp {

enum TkpCryptMethod : uint8_t {
    cmIdentity,  // stored in clear
    cmRC4,       // /V2, or any document before crypt filters
    cmAES128,    // /AESV2: AES-128 with a key per object
    cmAES256,    // /AESV3: AES-256 with the document key
};

struct TkpCryptFilters {
    TkpCryptMethod Strings = cmRC4;
    TkpCryptMethod Streams = cmRC4;
    TkpCryptMethod EmbeddedFiles = cmRC4;  // streams of /Type /EmbeddedFile

    bool Uses(TkpCryptMethod method) const {
        return Strings == method || Streams == method || EmbeddedFiles == method;
    }
};

// The methods of encrypt. For /V 4 and 5: /StrF and /StmF default to /Identity, /EFF to /StmF's filter; a
// filter's /CFM is /None (clear, also when absent), /V2, /AESV2 or /AESV3. A filter name that is neither
// /Identity nor in /CF, or another /CFM, raises security::EUnsupportedEncryption naming it.
TkpCryptFilters ReadCryptFilters(const TkpPDFDictObject& encrypt);

}  // namespace kp
