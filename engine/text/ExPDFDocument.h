#pragma once
// TkpExPDFDocument: the document with page content access, page ranges and plain-text extraction.
//
// Its page operations are forwards (ExPDFDocument.cpp): each builds the page view (Page.h) over the loaded
// document and calls the service that does the work: PlainText.h (the plain text, with the byte scanner of
// ContentScanner.cpp), PageFonts.h, ToUnicodeCMap.h; PageRange.cpp parses page ranges. The class holds no
// state of its own, and its page operations only read, so several threads may call them at once.
//
// Every text operation returns a new string list that the caller owns. The document must be loaded.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/document/CustomPDFDocument.h"
#include "engine/text/Page.h"
#include "engine/text/PageFonts.h"
#include "engine/text/PlainText.h"
#include "engine/text/ToUnicodeCMap.h"
#include "platform/StringList.h"

namespace kp {

// Page numbers counting from 1, in visiting order; duplicates and descending runs are kept.
using TkpPageNumbers = std::vector<int32_t>;

class TkpExPDFDocument : public TkpCustomPDFDocument {
public:
    TkpExPDFDocument();
    ~TkpExPDFDocument() override;

    // The content streams of page pageNumber (1..PageCount) in /Contents order; they belong to the object
    // store. A page number outside the page list raises pw::EListError "List index out of bounds (%d)".
    std::vector<const TkpPDFStreamObject*> CollectPageContent(int32_t pageNumber) const;
    // The decoded bytes of a content stream (its /Filter applied, /DecodeParms not).
    std::string ReadContentStream(const TkpPDFStreamObject& stream) const;
    // The decoded content streams of a page appended in order with nothing between them.
    std::string JoinedPageContent(int32_t pageNumber) const;

    // Parses a page-range text ("1-3,7"; empty means every page) into page numbers, or raises
    // document::EInvalidPageError.
    static void ParsePageRange(const std::string& range, int32_t pageCount, TkpPageNumbers& pages);

    // The plain text of the pages a range text names, in its order, with no separator between pages.
    pw::TStringList ExtractText(const std::string& range) const;
    // The plain text of one page: every content stream scanned on its own, lines appended in order.
    pw::TStringList GetPageText(int32_t pageNumber) const;

    // The fonts of the page's /Resources /Font (PageFonts.h); nullptr for a page number outside the page
    // list, a page without resources or resources without fonts. The caller owns the list.
    std::unique_ptr<TkpPDFFontList> GetPageFonts(int32_t pageNumber) const;
    // Reads the bfchar and cidrange sections of a /ToUnicode stream, decoded as content is, into map
    // (ToUnicodeCMap.h); false, and map unchanged, when the stream has none.
    bool ReadToUnicodeCMap(const TkpPDFStreamObject& stream, ToUnicodeMap& map) const {
        return kp::ReadToUnicodeCMap(DecodeStream(stream)->View(), map);
    }

protected:
    pw::TStringList ScanContentText(const TkpPDFStreamObject& stream) const;
    // Frees the form-field records before the rest of the document state.
    void ClearState() override;
};

}  // namespace kp
