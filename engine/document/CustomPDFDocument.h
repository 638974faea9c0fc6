#pragma once
// TkpCustomPDFDocument: loading of a PDF file into memory. LoadFromFile reads the file's frame
// (header, startxref, cross-reference sections and trailers), settles encryption, walks the catalog and the
// page tree so that everything the pages need is in the object store, and closes the file. The load ends by
// handing the store, the page list and the form-field records to a LoadedDocument (Loaded()), which answers
// every page question from memory from then on.
//
// The class is a façade: the load sequence (LoadSequence.cpp) drives four components, each owning its state:
//   CrossReference      cross-reference tables, trailer, object streams
//   ObjectResolver      the object store while loading, the open file's reader, the load's fetch modes
//   PageTree            the page list while loading
//   DocumentStructures  information, viewer preferences, destinations, outlines, form fields, actions
// Its own state is the security handler, the properties, the events and the loaded document.
//
// Ownership: the document owns its components and the loaded document, and through them everything of the
// loaded document. Pointers handed out are views of objects the document owns; they stay valid until the
// next load or Reset. A reference to Loaded() stays valid until the next load, Reset or SetPixelsPerInch.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/document/CrossReference.h"
#include "engine/document/DocumentStructures.h"
#include "engine/document/DocumentTypes.h"
#include "engine/document/LoadEvents.h"
#include "engine/document/LoadedDocument.h"
#include "engine/document/ObjectResolver.h"
#include "engine/document/PageTree.h"
#include "engine/security/EncryptionSettings.h"
#include "engine/security/PDFDecrypt.h"
#include "engine/syntax/StreamReader.h"
#include "platform/Streams.h"

namespace kp {

// A platform component: two text properties whose setters do nothing.
class TkpComponent {
public:
    virtual ~TkpComponent() = default;
    std::string About() const { return "Pagewren PDF engine"; }
    void SetAbout(const std::string&) {}
    std::string Version() const { return "1.0"; }
    void SetVersion(const std::string&) {}
};

using TkpProgressEvent = std::function<void(void* sender, int percentage)>;
using TkpStatusMessageEvent = std::function<void(void* sender, const std::string& statusMessage)>;
using TkpWarningEvent = std::function<void(void* sender, const std::string& warning)>;
using TkpPasswordEvent = std::function<void(void* sender, std::string& password, bool& continueAsking, int tries)>;
using NotifyEvent = std::function<void(void* sender)>;
using TkpOperationProgressEvent =
    std::function<void(void* sender, const std::string& currentOperation, int currentCount, int totalCount)>;

class TkpCustomPDFDocument : public TkpComponent, private LoadEvents {
public:
    TkpCustomPDFDocument();
    ~TkpCustomPDFDocument() override;
    TkpCustomPDFDocument(const TkpCustomPDFDocument&) = delete;
    TkpCustomPDFDocument& operator=(const TkpCustomPDFDocument&) = delete;

    // Loads a document, replacing any loaded one. Returns IsLoaded; every failure raises.
    bool LoadFromFile(const std::string& fileName);
    // The same load over bytes already in memory (WorkFileName is left empty).
    bool LoadFromMemory(std::string_view bytes);
    // Encrypted documents: checks the password and reads the document when it is accepted. Unencrypted
    // documents: reads the document and returns true.
    virtual bool Authenticate(const std::string& password);
    void ReadDocument();
    // ClearState followed by InitState: a fresh, empty document under a new serial.
    void Reset();

    // Properties.
    bool OpenAfterSave() const { return openAfterSave_; }
    void SetOpenAfterSave(bool value) { openAfterSave_ = value; }
    MergeOptionSet MergeOptions() const { return mergeOptions_; }
    void SetMergeOptions(MergeOptionSet value) { mergeOptions_ = value; }
    TkpMeasurementUnit MeasurementUnit() const { return measurementUnit_; }
    void SetMeasurementUnit(TkpMeasurementUnit value) { measurementUnit_ = value; }
    bool ShowSetupDialog() const { return showSetupDialog_; }
    void SetShowSetupDialog(bool value) { showSetupDialog_ = value; }
    bool EMailAfterSave() const { return eMailAfterSave_; }
    void SetEMailAfterSave(bool value) { eMailAfterSave_ = value; }
    // The screen resolution that sizes in pixels are meant for (kDefaultPixelsPerInch unless set; values
    // below 1 are ignored). It survives Reset and loads; the loaded document follows it.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value);
    // Off by default: a header newer than "%PDF-1.6" is refused ("Unsupported PDF Version (%PDF-1.7)"). On,
    // any "%PDF-1.x" or "%PDF-2.x" header loads as pvPDF16, and whatever such a file uses beyond that
    // version which this engine does not read is left unread. It survives Reset and loads.
    bool AcceptAnyVersion() const { return acceptAnyVersion_; }
    void SetAcceptAnyVersion(bool value) { acceptAnyVersion_ = value; }
    // Off by default: a load fails with the first error its cross-reference data or objects give. On, an
    // object whose header does not carry the number its cross-reference entry is for is such an error too,
    // stream data whose /Length misses "endstream" are measured up to it, and a load that fails for any
    // reason but its header, its version or memory is tried once more with a cross-reference table rebuilt
    // from a scan of the file (a warning says so). When that fails as well,
    // the first error is raised. A password accepted in the first try is offered again without asking. It
    // survives Reset and loads.
    bool RepairDamaged() const { return repairDamaged_; }
    void SetRepairDamaged(bool value) { repairDamaged_ = value; }
    bool IsLoaded() const { return isLoaded_; }
    bool IsEncrypted() const { return isEncrypted_; }
    // The security handler's owner flag; true when the document has no security handler.
    bool IsOwner() const { return decryptor_ == nullptr || decryptor_->OwnerAuthenticated(); }
    // The outcome of the last accepted password (and, for the writing side, how to encrypt on save).
    TkpPDFEncryptionSettings& Encryption() { return *encryption_; }
    const TkpPDFEncryptionSettings& Encryption() const { return *encryption_; }
    TkpPDFVersion PDFVersion() const { return pdfVersion_; }
    int32_t PageCount() const { return static_cast<int32_t>(Pages().size()); }
    int PageMode() const { return pageMode_; }
    int PageLayout() const { return pageLayout_; }
    const std::string& Filename() const { return filename_; }
    // A non-empty name is stored and loaded at once; an empty one only clears the property.
    void SetFilename(const std::string& fileName);
    const std::string& WorkFileName() const { return workFileName_; }
    int32_t DocumentSerial() const { return documentSerial_; }

    // Events, called only when set.
    TkpOperationProgressEvent OnOperationProgress;
    TkpProgressEvent OnIOProgress;
    TkpStatusMessageEvent OnStatusMessage;
    TkpWarningEvent OnWarning;
    TkpPasswordEvent OnPassword;
    NotifyEvent OnBeginRead;
    NotifyEvent OnEndRead;

    // The loaded document: what the layers above read of the document once its load has ended. Before that
    // (nothing loaded, a password still awaited, or a load that failed) a document without pages or objects.
    const LoadedDocument& Loaded() const { return *loaded_; }

    // Document state: the loaded document's once the load has ended, else what the load has gathered so far.
    const TkpPDFObjectStore& ObjectStore() const { return readComplete_ ? loaded_->Store() : resolver_->Store(); }
    // The page objects in document order (owned by the store).
    const std::vector<TkpPDFIndirectObject*>& Pages() const {
        return readComplete_ ? loaded_->Pages() : pageTree_->Pages();
    }
    const std::vector<TkpXRefItem>& XRefTable() const { return crossReference_->Classic(); }
    const std::vector<TkpXRefStmItem>& XRefStmTable() const { return crossReference_->Compressed(); }
    const TkpPDFTrailer& Trailer() const { return crossReference_->Trailer(); }
    const TkpPDFCatalog& Catalog() const { return structures_->Catalog(); }
    const TkpPDFInfo& Info() const { return structures_->Info(); }
    TkpPDFInfo& Info() { return structures_->Info(); }
    const TkpPDFViewerPreferences& ViewerPreferences() const { return structures_->Catalog().ViewerPreferences; }
    TkpPDFViewerPreferences& ViewerPreferences() { return structures_->Catalog().ViewerPreferences; }
    const NamedDestinationTable& NamedDestinations() const { return structures_->NamedDestinations(); }
    // The outline tree: the root item stands for the /Outlines dictionary (nullptr without outlines);
    // OutlineCount is the number of items below it.
    const TkpPDFOutline* OutlineRoot() const { return structures_->OutlineRoot(); }
    int32_t OutlineCount() const { return structures_->OutlineCount(); }
    // The form fields that have both /T and their own /FT, in the order the field tree was walked.
    const std::vector<TkpAcroFormField>& FormFields() const {
        return readComplete_ ? loaded_->FormFields() : structures_->FormFields();
    }

    // The loaded document's page questions (LoadedDocument.h).
    void GetPageSize(int32_t pageNumber, TkpMeasurementUnit unit, double& width, double& height) const {
        loaded_->GetPageSize(pageNumber, unit, width, height);
    }
    const TkpPDFDictObject* PageDictionary(int32_t pageNumber) const { return loaded_->PageDictionary(pageNumber); }
    std::unique_ptr<pw::MemoryStream> DecodeStream(const TkpPDFStreamObject& stream) const {
        return loaded_->DecodeStream(stream);
    }

protected:
    // The load's own object access (ObjectResolver does the work): for the load and its tests only. After
    // the load the file is closed and Loaded() answers; its Resolve is the one way to follow a reference.
    // The reader of the file while it is being loaded; nullptr afterwards.
    TkpPDFStreamReader* Reader() const { return resolver_->Reader(); }
    int64_t GetObjectOffset(int32_t objectNumber) const { return crossReference_->ObjectOffset(objectNumber); }
    std::unique_ptr<TkpPDFIndirectObject> ReadIndirectObjectAt() { return resolver_->ReadIndirectObjectAt(); }
    TkpPDFIndirectObject* FetchObject(int32_t objectNumber) { return resolver_->FetchObject(objectNumber); }
    TkpPDFIndirectObject* FetchStored(int32_t objectNumber) { return resolver_->FetchStored(objectNumber); }
    TkpPDFArrayObject* FetchArray(TkpPDFObject* object, bool storing) {
        return resolver_->Fetch<TkpPDFArrayObject>(object, storing ? FetchMode::Store : FetchMode::Keep);
    }
    TkpPDFDictObject* FetchDict(TkpPDFObject* object, bool storing) {
        return resolver_->Fetch<TkpPDFDictObject>(object, storing ? FetchMode::Store : FetchMode::Keep);
    }
    TkpPDFStringObject* FetchString(TkpPDFObject* object) {
        return resolver_->Fetch<TkpPDFStringObject>(object, FetchMode::KeepMarked);
    }
    TkpPDFNameObject* FetchName(TkpPDFObject* object) {
        return resolver_->Fetch<TkpPDFNameObject>(object, FetchMode::KeepMarked);
    }
    PDFObjectPtr DeepResolve(const TkpPDFObject* object) { return resolver_->DeepResolve(object); }
    void LoadReachable(TkpPDFObject* object) { resolver_->LoadReachable(object); }

    // The document state. Later classes of the chain extend both: an override calls the base's InitState
    // first and its ClearState last. The constructor and destructor do not call them (a virtual call there
    // would not reach an override): each class sets up and frees its own part in its own.
    virtual void ClearState();
    virtual void InitState();
    // The form-field records, which later classes free before the rest of the state (those of a load that
    // ended go with the loaded document).
    void ClearFormFields() { structures_->ClearFormFields(); }

    // The load sequence's steps (LoadSequence.cpp).
    // Reads the header, the cross-reference data and the trailer of file through a new reader, and resolves
    // /Encrypt; the file must outlive the reader (until the load ends or Reset).
    void ReadFileStructure(pw::Stream& file);
    // Unpacks every object stream the cross-reference streams name into the store. Each object stream's data
    // are read through the reader, so a security handler attached to it by then decrypts them with that
    // stream's own object number and generation; the members' strings are never decrypted again.
    virtual void LoadObjectStreams();
    // The security handler: builds it from Trailer().Encrypt, attaches it to the reader, checks the password.
    virtual bool PrepareDecryption(const std::string& password);
    // The catalog traversal: information, catalog entries, page tree, destinations, annotations, form,
    // actions, name tree, outlines. Closes the file however it ends.
    void ReadCatalog();

private:
    void CreateState();
    void FreeState();
    bool LoadFileData();
    // One try at the load from fileData_: the file structure, then the password questions and the catalog.
    bool OpenFileData();
    // A fresh state for a second try that keeps the file's bytes and names.
    void RestartWithSameFile();
    // Frees the reader and the file's bytes.
    void DiscardReader();
    // The end of a load: the store, the page list and the form-field records go to the loaded document.
    void HandOver();
    // Frees the reader and the file's bytes when a load step ends, however it ends.
    struct ReaderRelease {
        TkpCustomPDFDocument& document;
        ~ReaderRelease() { document.DiscardReader(); }
    };

    // LoadEvents: the components' reports, forwarded to the events that are set.
    void Status(std::string_view text) override;
    void Progress(int percentage) override;
    void Warning(const std::string& text) override;

    // Document state (CreateState, FreeState). Declaration order is construction order: the resolver views
    // the cross-reference data, the page tree and structures use the resolver. The security handler is
    // declared first so that the reader that views it goes before it.
    int32_t documentSerial_ = 0;
    bool fresh_ = true;  // nothing has happened since the state was created
    bool isLoaded_ = false;
    bool readComplete_ = false;  // the catalog traversal ended and handed over to loaded_
    bool isEncrypted_ = false;
    bool objectStreamsPending_ = false;  // until a password is accepted
    TkpPDFVersion pdfVersion_ = pvPDF14;
    int pageMode_ = pmNone;
    int pageLayout_ = plNone;
    std::string workFileName_;
    std::unique_ptr<TkpPDFDecrypt> decryptor_;  // of the current password attempt, attached to the reader
    std::unique_ptr<TkpPDFEncryptionSettings> encryption_;
    std::unique_ptr<pw::MemoryStream> fileData_;  // the whole file while it is being read
    std::unique_ptr<CrossReference> crossReference_;
    std::unique_ptr<ObjectResolver> resolver_;
    std::unique_ptr<PageTree> pageTree_;
    std::unique_ptr<DocumentStructures> structures_;
    std::unique_ptr<const LoadedDocument> loaded_;

    // Properties: they survive Reset.
    std::string filename_;
    bool openAfterSave_ = false;
    MergeOptionSet mergeOptions_ = moIncludeOutlines | moIncludeFormFields;
    TkpMeasurementUnit measurementUnit_ = muPixels;
    bool showSetupDialog_ = true;
    bool eMailAfterSave_ = false;
    int pixelsPerInch_ = kDefaultPixelsPerInch;
    bool acceptAnyVersion_ = false;
    bool repairDamaged_ = false;
    // The load's second try: the cross-reference table is rebuilt instead of read.
    bool rebuildingCrossReference_ = false;
    // The password the security handler accepted in this load, offered first in a second try.
    std::optional<std::string> acceptedPassword_;
};

// The next value of the process-wide document serial counter (which starts at 100), under a lock.
int32_t NextDocumentSerial();

}  // namespace kp
