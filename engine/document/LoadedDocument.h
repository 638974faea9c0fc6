#pragma once
// LoadedDocument: what a document is once its load has ended: the object store, the page list, the
// form-field records and the resolution page sizes in pixels are meant for. The layers above the document
// (page text, page elements, the front ends) read pages and follow references through it alone; the load's
// machinery (the file, the cross-reference data, the fetch modes) is gone by then.
//
// Everything is const: nothing reads the file, marks objects used or keeps objects, and there is no cache,
// so one loaded document may be read by several threads at once. Copies made for another resolution share
// the contents; the contents live as long as the last of them.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/document/AcroFormField.h"
#include "engine/document/DocumentTypes.h"
#include "engine/document/ObjectStore.h"
#include "engine/document/ReferenceChain.h"
#include "platform/Streams.h"

namespace kp {

class LoadedDocument {
public:
    // What the load hands over when it ends.
    struct Contents {
        int32_t DocumentSerial = 0;
        TkpPDFObjectStore Store;
        std::vector<TkpPDFIndirectObject*> Pages;  // in document order, owned by Store
        std::vector<TkpAcroFormField> FormFields;
    };

    // A document without pages or objects: what a document whose load has not ended answers with.
    explicit LoadedDocument(int pixelsPerInch);
    LoadedDocument(Contents contents, int pixelsPerInch);
    // The same contents with sizes in pixels at another resolution.
    LoadedDocument(const LoadedDocument& other, int pixelsPerInch);

    int32_t DocumentSerial() const { return contents_->DocumentSerial; }
    int32_t PageCount() const { return static_cast<int32_t>(contents_->Pages.size()); }
    // The page objects in document order (owned by the store).
    const std::vector<TkpPDFIndirectObject*>& Pages() const { return contents_->Pages; }
    // The dictionary of page pageNumber (1..PageCount), or nullptr when the page object holds none. A number
    // outside raises EListError "List index out of bounds (%d)" with pageNumber - 1.
    const TkpPDFDictObject* PageDictionary(int32_t pageNumber) const;
    // The page's media box in the unit (US Letter without one); pixels at PixelsPerInch. A /MediaBox of
    // another kind than an array (null counting as absent) raises EUnexpectedObjectError.
    void GetPageSize(int32_t pageNumber, TkpMeasurementUnit unit, double& width, double& height) const;
    int PixelsPerInch() const { return pixelsPerInch_; }
    // The decoded data of a stream: its /Filter (followed when indirect) applied, /DecodeParms not. A stream
    // whose data were never read decodes to nothing.
    std::unique_ptr<pw::MemoryStream> DecodeStream(const TkpPDFStreamObject& stream) const;
    // The form fields that have both /T and their own /FT, in the order the field tree was walked.
    const std::vector<TkpAcroFormField>& FormFields() const { return contents_->FormFields; }
    // Every stored object, for inspecting what the load kept.
    const TkpPDFObjectStore& Store() const { return contents_->Store; }
    // The stored object of this document with the number and generation, or nullptr.
    const TkpPDFIndirectObject* StoredObject(int32_t objectNumber, int32_t generation) const;

    // Follows references and indirect objects to a direct value of kind T: nullptr when object is nullptr
    // or leads to no stored object (a chain longer than kMaxReferenceChain included); any other kind, the
    // null object included, raises document::EUnexpectedObjectError. Resolve<TkpPDFObject> gives the direct
    // value of any kind and never raises.
    template <typename T>
    const T* Resolve(const TkpPDFObject* object) const {
        return ResolveStored<T>(contents_->Store, object, false);
    }
    // As Resolve, but the null object also counts as absent: for optional dictionary entries.
    template <typename T>
    const T* ResolveOptional(const TkpPDFObject* object) const {
        return ResolveStored<T>(contents_->Store, object, true);
    }

private:
    std::shared_ptr<const Contents> contents_;
    int pixelsPerInch_;
};

}  // namespace kp
