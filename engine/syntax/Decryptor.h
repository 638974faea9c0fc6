#pragma once
// What the reader needs of a security handler to decrypt strings and streams while it parses.
// The security layer implements it; the document attaches it to the reader once the encryption
// dictionary has been read. The reader never owns it.

#include <cstdint>
#include <string>

#include "platform/Streams.h"

namespace kp {
class TkpPDFDictObject;
}

namespace kp {

class IkpPDFDecryptor {
public:
    virtual ~IkpPDFDecryptor() = default;
    // Decrypts the bytes of a string in place, keyed by the object that holds it.
    virtual void DecryptString(std::string& bytes, int32_t objectNumber, int32_t generation) = 0;
    // Decrypts the whole buffer in place, keyed by the stream's object.
    virtual void DecryptStreamData(pw::MemoryStream& data, int32_t objectNumber, int32_t generation) = 0;
    // The same for a stream whose dictionary is known: a handler may treat some kinds of stream (embedded
    // files, metadata, cross-reference streams) otherwise. By default they are decrypted like any stream.
    virtual void DecryptStream(pw::MemoryStream& data, int32_t objectNumber, int32_t generation,
                               const TkpPDFDictObject& /*dictionary*/) {
        DecryptStreamData(data, objectNumber, generation);
    }
};

}  // namespace kp
