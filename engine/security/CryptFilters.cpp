/*
 * Turns an /Encrypt dictionary's crypt filter entries into methods. ReadCryptFilters reads /StrF,
 * /StmF and /EFF, and MethodOf resolves each name through /CF and that filter's /CFM against a
 * fixed table of four names.
 */
#include "engine/security/CryptFilters.h"

#include "engine/security/SecurityErrors.h"

namespace kp {
namespace {

// /V from which the methods come from crypt filters.
constexpr int32_t kCryptFilterVersion = 4;

struct MethodName {
    std::string_view name;
    CryptMethod method;
};
constexpr MethodName kMethods[] = {
    {"/None", CryptMethod::Identity}, {"/V2", CryptMethod::RC4}, {"/AESV2", CryptMethod::AES128}, {"/AESV3", CryptMethod::AES256}};

CryptMethod MethodOf(const TkpPDFDictObject& encrypt, const TkpPDFNameObject* filterName) {
    // An absent name counts as /Identity, so a missing /StrF or /StmF means clear data. /Identity
    // needs no entry in /CF.
    if (filterName == nullptr || filterName->Text == "/Identity") return CryptMethod::Identity;
    const auto* filters = As<TkpPDFDictObject>(encrypt.Lookup("/CF"));
    const auto* filter = filters != nullptr ? As<TkpPDFDictObject>(filters->Lookup(filterName->Text)) : nullptr;
    if (filter == nullptr) throw security::EUnsupportedEncryption(filterName->Text);
    const auto* method = As<TkpPDFNameObject>(filter->Lookup("/CFM"));
    if (method == nullptr) return CryptMethod::Identity;
    for (const MethodName& known : kMethods) {
        if (known.name == method->Text) return known.method;
    }
    // A /CFM outside the table throws rather than being read as clear text.
    throw security::EUnsupportedEncryption(method->Text);
}

}  // namespace

CryptFilterMethods ReadCryptFilters(const TkpPDFDictObject& encrypt) {
    CryptFilterMethods filters;
    const auto* version = As<TkpPDFIntegerObject>(encrypt.Lookup("/V"));
    // When /V is not read as an integer, or is below 4, all three kinds keep RC4.
    if (version == nullptr || version->Value < kCryptFilterVersion) return filters;
    const auto* streams = As<TkpPDFNameObject>(encrypt.Lookup("/StmF"));
    const auto* embedded = As<TkpPDFNameObject>(encrypt.Lookup("/EFF"));
    filters.Strings = MethodOf(encrypt, As<TkpPDFNameObject>(encrypt.Lookup("/StrF")));
    filters.Streams = MethodOf(encrypt, streams);
    filters.EmbeddedFiles = MethodOf(encrypt, embedded != nullptr ? embedded : streams);
    return filters;
}

}  // namespace kp
