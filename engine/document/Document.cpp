// State, properties and the page questions of TkpCustomPDFDocument.
#include "engine/document/CustomPDFDocument.h"

#include <mutex>

namespace kp {

int32_t NextDocumentSerial() {
    static std::mutex lock;
    static int32_t counter = 100;
    std::lock_guard<std::mutex> guard(lock);
    return ++counter;
}

TkpCustomPDFDocument::TkpCustomPDFDocument() { CreateState(); }

TkpCustomPDFDocument::~TkpCustomPDFDocument() { FreeState(); }

void TkpCustomPDFDocument::InitState() { CreateState(); }

void TkpCustomPDFDocument::ClearState() { FreeState(); }

void TkpCustomPDFDocument::Reset() {
    ClearState();
    InitState();
}

void TkpCustomPDFDocument::CreateState() {
    documentSerial_ = NextDocumentSerial();
    fresh_ = true;
    isLoaded_ = false;
    readComplete_ = false;
    isEncrypted_ = false;
    objectStreamsPending_ = false;
    pdfVersion_ = pvPDF14;
    pageMode_ = pmNone;
    pageLayout_ = plNone;
    workFileName_.clear();
    encryption_ = std::make_unique<TkpPDFEncryptionSettings>();
    encryption_->SetEnabled(false);
    encryption_->SetLevel(el40bit);
    encryption_->SetOwnerPassword("");
    encryption_->SetUserPassword("");
    LoadEvents& events = *this;
    crossReference_ = std::make_unique<CrossReference>();
    resolver_ = std::make_unique<ObjectResolver>(documentSerial_, *crossReference_, events);
    pageTree_ = std::make_unique<PageTree>();
    structures_ = std::make_unique<DocumentStructures>(*resolver_, events);
    loaded_ = std::make_unique<const LoadedDocument>(pixelsPerInch_);
    // The load walk replaces a /Dest or /D name by the destination the named-destination table gives.
    resolver_->SetDestinationLookup(
        [structures = structures_.get()](const TkpPDFObject& name) { return structures->LookupNamedDestination(name); });
}

void TkpCustomPDFDocument::FreeState() {
    // Views first, then their owners: the page list and the records point into the store (the loaded
    // document's once the load has ended); the reader may view the security handler.
    DiscardReader();
    structures_.reset();
    pageTree_.reset();
    loaded_.reset();
    resolver_.reset();
    crossReference_.reset();
    decryptor_.reset();
    encryption_.reset();
}

void TkpCustomPDFDocument::DiscardReader() {
    if (resolver_) resolver_->CloseFile();
    fileData_.reset();
}

void TkpCustomPDFDocument::SetPixelsPerInch(int value) {
    if (value <= 0) return;
    pixelsPerInch_ = value;
    // The loaded document is immutable: a new one at the new resolution shares its contents.
    if (loaded_) loaded_ = std::make_unique<const LoadedDocument>(*loaded_, value);
}

void TkpCustomPDFDocument::HandOver() {
    LoadedDocument::Contents contents;
    contents.DocumentSerial = documentSerial_;
    contents.Store = resolver_->TakeStore();
    contents.Pages = pageTree_->TakePages();
    contents.FormFields = structures_->TakeFormFields();
    loaded_ = std::make_unique<const LoadedDocument>(std::move(contents), pixelsPerInch_);
    readComplete_ = true;
}

void TkpCustomPDFDocument::SetFilename(const std::string& fileName) {
    filename_ = fileName;
    if (!fileName.empty()) LoadFromFile(fileName);
}

void TkpCustomPDFDocument::Status(std::string_view text) {
    if (OnStatusMessage) OnStatusMessage(this, std::string(text));
}

void TkpCustomPDFDocument::Progress(int percentage) {
    if (OnIOProgress) OnIOProgress(this, percentage);
}

void TkpCustomPDFDocument::Warning(const std::string& text) {
    if (OnWarning) OnWarning(this, text);
}

}  // namespace kp
