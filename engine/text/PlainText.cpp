/*
 * Builds a page's plain text by scanning each content stream separately in /Contents order.
 * PlainPageText collects the lines in a string list; AppendPlainPageText appends them to the
 * caller's text and rolls back on overflow or error.
 */
#include "engine/text/PlainText.h"

namespace kp {

pw::TStringList PlainPageText(const Page& page) {
    pw::TStringList result;
    for (const TkpPDFStreamObject* stream : page.ContentStreams()) {
        result.AddStrings(ScanContentBytes(page.Document().DecodeStream(*stream)->View()));
    }
    return result;
}

bool AppendPlainPageText(const Page& page, std::string& text, size_t limit) {
    const size_t start = text.size();
    try {
        for (const TkpPDFStreamObject* stream : page.ContentStreams()) {
            ScanContentBytesInto(page.Document().DecodeStream(*stream)->View(), text);
            // The limit is checked only after a whole stream, so text can briefly pass limit by
            // one stream's lines before being cut back.
            if (text.size() > limit) {
                text.resize(start);
                return false;
            }
        }
    } catch (...) {
        text.resize(start);
        throw;
    }
    return true;
}

}  // namespace kp
