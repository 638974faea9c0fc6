// Fuzz target: AES decryption of strings and stream data as the reader meets them. The first byte picks the
// handler: bit 0 set is an AES-256 document (revision 5), clear an AES-128 one (/V 4, /AESV2); for AES-256,
// bit 1 set keeps metadata in clear (/EncryptMetadata false, which would change the AES-128 document's key).
// The user password "user" opens either (entries of the
// known-answer tests), and the rest of the input is parsed as objects, strings and streams decrypted on the
// way. Every exception of the engine is an acceptable outcome; crashes, leaks, hangs and undefined behaviour
// are not.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/security/EncryptDictionary.h"

namespace {

// Objects read per input; enough to reach strings and streams of several objects.
constexpr int kMaxObjects = 16;

constexpr const char* kAES128Document =
    "<< /Filter /Standard /V 4 /R 4 /P -3904 /CF << /StdCF << /CFM /AESV2 /Length 16 >> /Clear << /CFM /None >> >>"
    " /StmF /StdCF /StrF /StdCF /EFF /Clear"
    " /O <0BA3835F88F90388E74E54584125CE142BE0DE24C6B0D37746E075B891756671>"
    " /U <B8D04C0B647956D75DF3B1F5A437EF9700000000000000000000000000000000>";
constexpr const char* kAES256Document =
    "<< /Filter /Standard /V 5 /R 5 /P -3904 /CF << /StdCF << /CFM /AESV3 /Length 32 >> >> /StmF /StdCF /StrF /StdCF"
    " /O <2771877BDC4E534CC30F6538A3FADF323430C974E379860DA52D2BAD9401A27021222324252627283132333435363738>"
    " /U <AD7C98E251CB1C7B3E2830B6F0BECBD8352A6AB712232D6E82F2FCA45F304DCC01020304050607081112131415161718>"
    " /OE <35B59091B43B538679F44DDBD2E28EF94B80BACDAA3D81CFDB8A361CBEA52B72>"
    " /UE <65E0C3B8DDA56DE938B8A20C7D3682A56DBEA47C101E1FE73ED589852D2AEFC6>";
constexpr const char* kFileID = "[<000102030405060708090A0B0C0D0E0F>]";

kp::PDFObjectPtr ParseText(const std::string& text) {
    pw::MemoryStream source(text);
    kp::TkpPDFStreamReader reader(1, &source);
    return reader.ReadObject();
}

void Exercise(uint8_t mode, kp::TkpPDFStreamReader& reader) {
    using namespace kp;
    const std::string clearMetadata = (mode & 3) == 3 ? " /EncryptMetadata false >>" : " >>";
    const PDFObjectPtr encrypt = ParseText(((mode & 1) != 0 ? kAES256Document : kAES128Document) + clearMetadata);
    const PDFObjectPtr id = ParseText(kFileID);
    std::unique_ptr<TkpPDFDecrypt> decrypt;
    TkpPDFEncryptionSettings settings;
    if (!PrepareStandardDecryption(decrypt, &reader, *As<TkpPDFDictObject>(encrypt.get()),
                                   As<TkpPDFArrayObject>(id.get()), "user", settings)) {
        std::terminate();  // the fixed entries must open: otherwise nothing below is exercised
    }
    for (int i = 0; i < kMaxObjects && reader.PeekByte() != kEndOfData; ++i) {
        const int64_t before = reader.Position();
        try {
            const PDFObjectPtr object = reader.ReadObject();
            const auto* indirect = As<TkpPDFIndirectObject>(object.get());
            const auto* stream = indirect != nullptr ? As<TkpPDFStreamObject>(indirect->Body.get()) : nullptr;
            if (stream != nullptr) {
                const auto* length = As<TkpPDFIntegerObject>(stream->Dict->Lookup("/Length"));
                reader.ReadStreamData(length != nullptr ? length->Value : 0, indirect->ObjectNumber,
                                      indirect->Generation, stream->Dict.get());
            }
        } catch (const std::exception&) {
            // A damaged object is its own error; the next one is read all the same.
        }
        if (reader.Position() == before) reader.ReadByte();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    pw::MemoryStream source(std::vector<uint8_t>(data + 1, data + size));
    kp::TkpPDFStreamReader reader(1, &source);
    try {
        Exercise(data[0], reader);
    } catch (const std::exception&) {
        // Bad input is reported by exceptions; that is the expected outcome.
    }
    return 0;
}
