/*
 * Answers questions about a finished load from one shared, immutable contents block: page
 * dictionaries by 1-based number, page sizes converted from points into a chosen unit, decoded
 * stream data and stored objects by number and generation. Every constructor wraps its contents in
 * that block, and the resolution copy reuses the block of the document it copies, so all copies
 * see the same store and page list. Every lookup goes through the store held in the block.
 */
#include "engine/document/LoadedDocument.h"

#include "engine/filters/DecodePipeline.h"
#include "platform/Exception.h"

namespace kp {

LoadedDocument::LoadedDocument(int pixelsPerInch)
    : contents_(std::make_shared<const Contents>()), pixelsPerInch_(pixelsPerInch) {}

LoadedDocument::LoadedDocument(Contents contents, int pixelsPerInch)
    : contents_(std::make_shared<const Contents>(std::move(contents))), pixelsPerInch_(pixelsPerInch) {}

LoadedDocument::LoadedDocument(const LoadedDocument& other, int pixelsPerInch)
    : contents_(other.contents_), pixelsPerInch_(pixelsPerInch) {}

const TkpPDFDictObject* LoadedDocument::PageDictionary(int32_t pageNumber) const {
    if (pageNumber < 1 || pageNumber > PageCount()) {
        // The reported index is zero-based, so page 0 reports -1 and page 5 of a 4-page document
        // reports 4; widening to int64_t keeps the subtraction from overflowing for the smallest
        // int32_t.
        throw pw::EListError(pw::FillMessage(pw::msg::kListIndexOutOfBounds, int64_t{pageNumber} - 1));
    }
    return As<TkpPDFDictObject>(contents_->Pages[static_cast<size_t>(pageNumber - 1)]->Body.get());
}

void LoadedDocument::GetPageSize(int32_t pageNumber, TkpMeasurementUnit unit, double& width, double& height) const {
    const TkpPDFDictObject* dict = PageDictionary(pageNumber);
    const TkpPDFArrayObject* box = dict ? ResolveOptional<TkpPDFArrayObject>(dict->Lookup("/MediaBox")) : nullptr;
    if (box != nullptr) {
        const NumberRect rect = ReadNumberRect(*box);
        // The size is upper-right minus lower-left, so a box of [0 0 595 842] gives 595 by 842
        // points.
        width = rect.Values[2] - rect.Values[0];
        height = rect.Values[3] - rect.Values[1];
    } else {
        // A page without a media box is taken as US Letter, the size viewers assume.
        width = 612;
        height = 792;
    }
    switch (unit) {
        case muPixels: {
            // At 96 pixels per inch, a 612-point width becomes 612 * 96 / 72 = 816 pixels.
            const double scale = pixelsPerInch_ / 72.0;
            width *= scale;
            height *= scale;
            break;
        }
        case muPoints: break;
        case muInches: width /= 72; height /= 72; break;
        // There are 2.83464 points to a millimetre, so 612 points become about 215.9 mm.
        case muMM: width /= 2.83464; height /= 2.83464; break;
        // A twip is a twentieth of a point, so 612 points become 12240 twips.
        case muTwips: width /= 0.05; height /= 0.05; break;
    }
}

std::unique_ptr<pw::MemoryStream> LoadedDocument::DecodeStream(const TkpPDFStreamObject& stream) const {
    // A stream whose data were never read returns an empty stream without looking at its /Filter.
    if (stream.Data == nullptr) return std::make_unique<pw::MemoryStream>();
    return DecodeStreamData(*stream.Data, Resolve<TkpPDFObject>(stream.Dict->Lookup("/Filter")));
}

const TkpPDFIndirectObject* LoadedDocument::StoredObject(int32_t objectNumber, int32_t generation) const {
    // The lookup is scoped by the document serial, so objects stored under another serial are not
    // found.
    const int32_t index = contents_->Store.IndexOf(contents_->DocumentSerial, objectNumber, generation);
    return index < 0 ? nullptr : contents_->Store.Items(index);
}

}  // namespace kp
