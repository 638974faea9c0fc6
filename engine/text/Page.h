#pragma once
// Page: one page of a loaded document as the page services see it (plain text, page fonts, page elements,
// field elements, the formatted layout). It is built once per page and handed to them as a const view.
//
// It holds the page's number, dictionary and media box, finds the page's content streams, and resolves the
// page's resources once: /Resources, its /Font and /XObject dictionaries, each font dictionary a Tf names and
// the ToUnicode map of each font, and /Annots. Attributes inherited through the page tree were copied into the
// page dictionary when the tree was read, so a page never walks the tree again. A resource entry that is null
// or of another kind counts as absent, so looking the resources up never fails; the media box is read only by
// the services that need a size, so plain text never fails for it.
//
// Ownership and threads: a page views its loaded document, which must outlive it; the dictionaries it hands
// out are views of objects the document owns. The tables it fills on first use (font dictionaries by name and
// the ToUnicode maps it reads) are its own, so one page is worked on by one thread at a time; the document behind it may be shared
// by any number of threads, each with pages of its own.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/document/DocumentTypes.h"
#include "engine/document/LoadedDocument.h"
#include "engine/text/ToUnicodeCMap.h"

namespace kp {

class Page {
public:
    // Page number (1..PageCount) of document; a number outside raises EListError "List index out of bounds
    // (%d)" with number - 1.
    Page(const LoadedDocument& document, int32_t number);
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    const LoadedDocument& Document() const { return document_; }
    int32_t Number() const { return number_; }
    int PixelsPerInch() const { return document_.PixelsPerInch(); }
    // The page dictionary, or nullptr when the page object holds none.
    const TkpPDFDictObject* Dictionary() const { return dictionary_; }
    // The media box's size in unit (pixels at the document's pixels per inch).
    // Read on each call, so a service that needs no size never raises for a malformed /MediaBox.
    void Size(TkpMeasurementUnit unit, double& width, double& height) const;
    double HeightInPoints() const;

    // The content streams in /Contents order (a single stream, or the streams of an array; an element the
    // document lacks is passed over). A /Contents of another kind gives none; an array reference that leads
    // nowhere raises the document's EUnexpectedObjectError.
    std::vector<const TkpPDFStreamObject*> ContentStreams() const;
    // The decoded bytes of one content stream (its /Filter applied).
    std::string DecodedContent(const TkpPDFStreamObject& stream) const;
    // The decoded content streams appended in order with nothing between them.
    std::string JoinedContent() const;

    // /Resources, or nullptr (also when it is null or of another kind, as for every resource entry below).
    const TkpPDFDictObject* Resources() const { return resources_; }
    // /Resources /Font, or nullptr.
    const TkpPDFDictObject* Fonts() const { return fonts_; }
    // The font dictionary that /Font names resourceName (without its "/"), or nullptr.
    const TkpPDFDictObject* FontDictionary(std::string_view resourceName) const;
    // The ToUnicode map of a font dictionary of this page, read once; nullptr when the font has no usable one
    // (absent, not a stream, failing to decode, or without a section the reader recognises).
    const ToUnicodeMap* FontToUnicode(const TkpPDFDictObject& font) const;
    // /Resources /XObject, or nullptr.
    const TkpPDFDictObject* XObjects() const { return xobjects_; }
    // /Annots, or nullptr.
    const TkpPDFArrayObject* Annotations() const { return annotations_; }

private:
    const LoadedDocument& document_;
    int32_t number_;
    const TkpPDFDictObject* dictionary_;

    // The page's resource dictionaries, looked up when the page is made: a lookup never raises.
    const TkpPDFDictObject* resources_;
    const TkpPDFDictObject* fonts_;
    const TkpPDFDictObject* xobjects_;
    const TkpPDFArrayObject* annotations_;
    // Filled on first use: a font dictionary per Tf name, a ToUnicode map per font.
    mutable std::unordered_map<std::string, const TkpPDFDictObject*> fontsByName_;
    mutable std::unordered_map<const TkpPDFDictObject*, std::unique_ptr<ToUnicodeMap>> toUnicode_;
};

}  // namespace kp
