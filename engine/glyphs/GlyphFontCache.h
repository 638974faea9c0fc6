#pragma once
// GlyphFontCache: the GlyphFonts of one loaded document, each read once however many pages and content
// streams select it. Keyed by the font dictionary, which the loaded document owns and never moves.
//
// Ownership and threads: the cache views the document, which must outlive it, and owns its fonts; a font
// handed out lives as long as the cache. Lookups are serialised by a mutex and the fonts are immutable, so
// one cache may serve every thread converting pages of the document.

#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/document/LoadedDocument.h"
#include "engine/text/GlyphFont.h"

namespace kp::glyphs {

class GlyphFontCache {
public:
    explicit GlyphFontCache(const LoadedDocument& document) : document_(document) {}
    GlyphFontCache(const GlyphFontCache&) = delete;
    GlyphFontCache& operator=(const GlyphFontCache&) = delete;

    const LoadedDocument& Document() const { return document_; }
    // The GlyphFont of a font dictionary of the document; nullptr when the dictionary cannot be read as a
    // font at all (the text it shows is then passed over).
    const GlyphFont* FontFor(const TkpPDFDictObject& dictionary);

private:
    const LoadedDocument& document_;
    std::mutex mutex_;
    std::unordered_map<const TkpPDFDictObject*, std::unique_ptr<GlyphFont>> fonts_;
};

}  // namespace kp::glyphs
