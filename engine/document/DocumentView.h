#pragma once
// TkpDocumentView: what the layers above the document (page text, page elements, the front ends) read of a
// loaded document. They see pages, page sizes, the store to resolve values through and stream decoding;
// never the load's machinery. Everything is read-only and answered from memory (the file is closed).

#include <cstdint>
#include <memory>

#include "engine/document/DocumentTypes.h"
#include "engine/document/ObjectStore.h"
#include "platform/Streams.h"

namespace kp {

class TkpDocumentView {
public:
    virtual int32_t PageCount() const = 0;
    // The dictionary of page pageNumber (1..PageCount), or nullptr when the page object holds none. A number
    // outside raises EListError "List index out of bounds (%d)" with pageNumber - 1.
    virtual const TkpPDFDictObject* PageDictionary(int32_t pageNumber) const = 0;
    // The page's media box in the unit; pixels at PixelsPerInch.
    virtual void GetPageSize(int32_t pageNumber, TkpMeasurementUnit unit, double& width, double& height) const = 0;
    virtual int PixelsPerInch() const = 0;
    // The store holding every object the pages refer to; its Resolve operations follow references.
    virtual const TkpPDFObjectStore& ObjectStore() const = 0;
    // The decoded data of a stream: its /Filter (resolved through the store when indirect) applied,
    // /DecodeParms not. A stream whose data were never read decodes to nothing.
    virtual std::unique_ptr<pw::TMemoryStream> DecodeStream(const TkpPDFStreamObject& stream) const = 0;

protected:
    ~TkpDocumentView() = default;
};

}  // namespace kp
