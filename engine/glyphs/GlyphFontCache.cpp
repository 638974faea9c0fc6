#include "engine/glyphs/GlyphFontCache.h"

#include <exception>
#include <new>

namespace kp::glyphs {

const GlyphFont* GlyphFontCache::FontFor(const TkpPDFDictObject& dictionary) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (const auto found = fonts_.find(&dictionary); found != fonts_.end()) return found->second.get();
    std::unique_ptr<GlyphFont> font;
    try {
        font = std::make_unique<GlyphFont>(document_, dictionary);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        // Reading a font is lenient throughout; a failure left is a font nothing can be made of.
    }
    return fonts_.emplace(&dictionary, std::move(font)).first->second.get();
}

}  // namespace kp::glyphs
