#pragma once
// The fonts a page's resources declare (/Resources /Font), one record per font: its resource name, its base
// font name with subset tag and style words taken out, bold and italic flags, first and last character
// codes, widths and whether a font file is embedded. The formatted path reads them once per page and takes
// the face name and style of its text runs from the record that a Tf operand names.
//
// Ownership: the caller of ReadPageFonts (and of TkpExPDFDocument::GetPageFonts) owns the list and every
// record in it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Page.h"

namespace kp {

// The font record of the writing side; reading fills none of it.
class TkpPDFFont {
public:
    virtual ~TkpPDFFont() = default;
};

class TkpPDFFontObject : public TkpPDFFont {
public:
    int32_t LastChar = 255;
    int32_t FirstChar = 32;
    // /BaseFont without the leading "/", the subset tag and the style words.
    std::string BaseFont;
    // The key of the font in the page's /Font dictionary, without its leading "/".
    std::string ResourceName;
    int32_t PageNo = 0;
    // /Subtype's text, "/" included ("/TrueType").
    std::string Subtype;
    bool Bold = false;
    bool Italic = false;
    // 0: no font file; 1: a font file is embedded; 2: embedded, and the base font name carries a subset tag.
    uint8_t Embedding = 0;
    // One entry per /Widths element, or 256 zeros without /Widths.
    std::vector<int64_t> Widths;
};

class TkpPDFFontList {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    TkpPDFFontObject* Items(int32_t index) const;
    void Add(std::unique_ptr<TkpPDFFontObject> font) { items_.push_back(std::move(font)); }
    // The first record whose ResourceName equals name, or nullptr.
    const TkpPDFFontObject* Find(std::string_view resourceName) const;

private:
    std::vector<std::unique_ptr<TkpPDFFontObject>> items_;
};

// The result of cleaning a /BaseFont text (with or without its leading "/").
struct BaseFontName {
    std::string Family;
    bool Bold = false;
    bool Italic = false;
    bool Subset = false;
};
BaseFontName CleanBaseFontName(std::string_view text);

// The fonts of a page, in the order of its /Font dictionary; nullptr (not an empty list) for a page without a
// dictionary, without /Resources or with resources without /Font. Values of the wrong kind raise the
// document's EUnexpectedObjectError; a font entry that leads to no dictionary (null, or a reference to no
// object) gives no record.
std::unique_ptr<TkpPDFFontList> ReadPageFonts(const Page& page);

}  // namespace kp
