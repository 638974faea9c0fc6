// The load sequence of TkpCustomPDFDocument, from the file's bytes to the catalog traversal: every step of
// one load in the order it runs. The components do the reading; this file decides what runs when.
#include "engine/document/CustomPDFDocument.h"

#include "engine/document/DocumentErrors.h"
#include "engine/document/FileFrame.h"
#include "engine/security/EncryptDictionary.h"
#include "engine/syntax/TextSearch.h"
#include "platform/Exception.h"

#include <exception>
#include <new>

namespace kp {

using namespace document;

namespace {

bool HasExtension(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

int NamePosition(const TkpPDFObject* value, const std::vector<std::string>& table) {
    const auto* name = As<TkpPDFNameObject>(value);
    return name == nullptr ? 0 : IndexOfText(table, name->Text);
}

}  // namespace

bool TkpCustomPDFDocument::LoadFromFile(const std::string& fileName) {
    if (!fresh_) Reset();
    fresh_ = false;
    workFileName_ = HasExtension(fileName) ? fileName : fileName + ".pdf";
    if (filename_.empty()) filename_ = workFileName_;

    // The file is opened for reading only, sharing it with every other reader and writer, and read into
    // memory at once: the startxref search needs it whole, and the lexer then reads memory, not the disk.
    ReaderRelease release{*this};
    {
        pw::FileStream file(workFileName_, pw::FileMode::OpenRead);
        fileData_ = std::make_unique<pw::MemoryStream>();
        fileData_->LoadFromStream(file);
    }
    return LoadFileData();
}

bool TkpCustomPDFDocument::LoadFromMemory(std::string_view bytes) {
    if (!fresh_) Reset();
    fresh_ = false;
    ReaderRelease release{*this};
    fileData_ = std::make_unique<pw::MemoryStream>(bytes);
    return LoadFileData();
}

bool TkpCustomPDFDocument::LoadFileData() {
    // The accepted password is kept for the second try only.
    struct ForgetPassword {
        std::optional<std::string>& password;
        ~ForgetPassword() { password.reset(); }
    } forgetPassword{acceptedPassword_};
    if (!repairDamaged_) return OpenFileData();
    try {
        return OpenFileData();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const EInvalidHeader&) {
        throw;
    } catch (const EUnsupportedVersion&) {
        throw;
    } catch (const std::exception&) {
        // Damage the cross-reference data do not show (offsets that point at the wrong bytes, a truncated
        // file) ends the first try anywhere in the load: the second reads every object where a scan of the
        // file finds it. If that fails as well, what is wrong is best said by the first error.
        const std::exception_ptr firstFailure = std::current_exception();
        RestartWithSameFile();
        rebuildingCrossReference_ = true;
        struct EndRebuild {
            bool& flag;
            ~EndRebuild() { flag = false; }
        } endRebuild{rebuildingCrossReference_};
        bool loaded = false;
        try {
            loaded = OpenFileData();
        } catch (const std::exception&) {
            std::rethrow_exception(firstFailure);
        }
        Warning(std::string(msg::kRepaired));
        return loaded;
    }
}

void TkpCustomPDFDocument::RestartWithSameFile() {
    std::unique_ptr<pw::MemoryStream> bytes = std::move(fileData_);
    const std::string workFileName = workFileName_;
    Reset();
    fresh_ = false;
    fileData_ = std::move(bytes);
    workFileName_ = workFileName;
}

bool TkpCustomPDFDocument::OpenFileData() {
    ReadFileStructure(*fileData_);
    if (!isEncrypted_) {
        ReadDocument();
    } else if (acceptedPassword_ && Authenticate(*acceptedPassword_)) {
        // The second try of a repair: the password the first try accepted.
    } else if (OnPassword) {
        bool continueAsking = true;
        std::string password;
        for (int tries = 0;; ++tries) {
            OnPassword(this, password, continueAsking, tries);
            if (!continueAsking) {
                Reset();
                break;
            }
            if (Authenticate(password)) break;
        }
    } else {
        Authenticate("");
    }
    return isLoaded_;
}

void TkpCustomPDFDocument::ReadFileStructure(pw::Stream& file) {
    try {
        resolver_->OpenFile(std::make_unique<TkpPDFStreamReader>(documentSerial_, &file));
        TkpPDFStreamReader& reader = *resolver_->Reader();
        reader.SetWarningSink([this](const std::string& text) { Warning(text); });
        pdfVersion_ = ReadHeader(reader, acceptAnyVersion_);
        LoadEvents& events = *this;
        resolver_->SetRepairMode(repairDamaged_);
        if (rebuildingCrossReference_) {
            crossReference_->Rebuild(*resolver_, events);
        } else {
            crossReference_->Read(FindStartXRef(reader), *resolver_, events);
        }
        if (crossReference_->HasObjectStreams()) {
            // An encrypted document's object streams are encrypted like every stream: they are unpacked once
            // a password has been accepted and the reader decrypts.
            if (crossReference_->HasEncrypt()) {
                objectStreamsPending_ = true;
            } else {
                LoadObjectStreams();
            }
        }
        crossReference_->SettleID(*resolver_);
        TkpPDFTrailer& trailer = crossReference_->Trailer();
        isEncrypted_ = crossReference_->HasEncrypt();
        if (isEncrypted_) trailer.Encrypt = resolver_->DeepResolve(trailer.Encrypt.get());
        isLoaded_ = true;
    } catch (...) {
        resolver_->CloseFile();
        throw;
    }
}

bool TkpCustomPDFDocument::Authenticate(const std::string& password) {
    if (isEncrypted_ && !PrepareDecryption(password)) return false;
    acceptedPassword_ = password;
    // Each object stream's data are decrypted with that stream's own key as the reader reads them; the
    // members inside are then taken as they are.
    if (objectStreamsPending_) {
        objectStreamsPending_ = false;
        LoadObjectStreams();
    }
    ReadDocument();
    return true;
}

void TkpCustomPDFDocument::LoadObjectStreams() { crossReference_->UnpackObjectStreams(*resolver_, structures_->Info()); }

bool TkpCustomPDFDocument::PrepareDecryption(const std::string& password) {
    const TkpPDFTrailer& trailer = crossReference_->Trailer();
    const auto* encrypt = As<TkpPDFDictObject>(trailer.Encrypt.get());
    if (encrypt == nullptr) ThrowWrongKind(trailer.Encrypt.get(), otDictionary);
    return PrepareStandardDecryption(decryptor_, resolver_->Reader(), *encrypt, trailer.ID.get(), password, *encryption_);
}

void TkpCustomPDFDocument::ReadDocument() {
    if (OnBeginRead) OnBeginRead(this);
    ReadCatalog();
    HandOver();
    isLoaded_ = true;
    if (OnStatusMessage) Status(pw::FillMessage(msg::kStatusComplete, PageCount()));
    if (OnEndRead) OnEndRead(this);
}

void TkpCustomPDFDocument::ReadCatalog() {
    // Whatever happens, the file is not read again after the traversal. Its bytes stay until the load
    // returns: a second try of a repair reads them again.
    struct CloseFile {
        ObjectResolver& resolver;
        ~CloseFile() { resolver.CloseFile(); }
    } closeFile{*resolver_};
    ObjectResolver& resolver = *resolver_;
    DocumentStructures& structures = *structures_;
    const TkpPDFTrailer& trailer = crossReference_->Trailer();

    structures.ReadInformation(trailer);

    if (trailer.RootNumber < 0) throw ECatalogError(std::string(msg::kNoCatalog));
    // A catalog read from the file (not from an object stream) is freed with `catalogObject` at the end.
    Obtained catalogObject = resolver.Obtain(trailer.RootNumber);
    if (catalogObject.Object == nullptr) throw ECatalogError(std::string(msg::kNoCatalog));
    const TkpPDFDictObject& catalog = *TakeAs<TkpPDFDictObject>(catalogObject.Object->Body.get());

    pageMode_ = NamePosition(catalog.Lookup("/PageMode"), {"/UseNone", "/UseOutlines", "/UseThumbs", "/FullScreen"});
    pageLayout_ = NamePosition(catalog.Lookup("/PageLayout"),
                               {"/None", "/SinglePage", "/OneColumn", "/TwoColumnLeft", "/TwoColumnRight"});
    structures.ReadViewerPreferences(catalog);
    structures.ReadMetadata(catalog);

    Progress(10);
    Status(msg::kStatusPages);
    TkpPDFObject* pages = catalog.Lookup("/Pages");
    if (pages == nullptr) throw ECatalogError(std::string(msg::kNoPageTree));
    pageTree_->Read(TakeAs<TkpPDFIndirectReference>(pages)->ObjectNumber, resolver);

    Progress(75);
    structures.ReadDestinations(catalog);

    Progress(30);
    Status(msg::kStatusAnnotations);
    for (TkpPDFIndirectObject* page : pageTree_->Pages()) {
        if (auto* dict = As<TkpPDFDictObject>(page->Body.get())) resolver.LoadReachable(dict->Lookup("/Annots"));
    }

    Progress(90);
    structures.ReadAcroForm(catalog);
    structures.ReadActions(catalog);
    structures.ReadNameTree(catalog);

    Progress(60);
    Status(msg::kStatusOutlines);
    structures.ReadOutlines(catalog);

    Progress(100);
}

}  // namespace kp
