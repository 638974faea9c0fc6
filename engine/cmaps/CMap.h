#pragma once
// A CMap read from its text or built in: the codespace that splits show strings into character codes, the
// code -> Unicode mappings of a ToUnicode CMap, the code -> CID mappings of an encoding CMap, its writing
// mode and name.
//
// Ownership: the parser (or a built-in maker) fills a CMap through the building calls, then publishes it as
// std::shared_ptr<const CMap>; from then on it is immutable and its lookups are safe from any thread. A
// CMap shares ownership of its usecmap parent, whose mappings lie underneath its own: a code this CMap does
// not map is looked up in the parent.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cmaps/CharCode.h"
#include "engine/cmaps/CodeIntervals.h"
#include "engine/cmaps/CodespaceRanges.h"

namespace kp {

class CMap {
public:
    // Building (before publication).
    void SetName(std::string name) { name_ = std::move(name); }
    void SetWMode(int wmode) { wmode_ = wmode == 1 ? 1 : 0; }
    // Takes parent as the CMap underneath this one and adds its codespace ranges to this one's.
    void SetParent(std::shared_ptr<const CMap> parent);
    CodespaceRanges& Codespace() { return codespace_; }
    // Codes low.value..high of low.length bytes map to value, the last character advancing by one per code.
    void MapUnicode(CharCode low, uint32_t high, std::u32string value);
    // Codes low.value..high map to the values in order; codes beyond the last value stay unmapped.
    void MapUnicodeArray(CharCode low, uint32_t high, std::vector<std::u32string> values);
    // Codes low.value..high map to cid, cid + 1, ...
    void MapCid(CharCode low, uint32_t high, uint32_t cid);
    // Codes low.value..high that map to no CID show cid (the notdef glyph of their range).
    void MapNotdef(CharCode low, uint32_t high, uint32_t cid);

    // Reading.
    const std::string& Name() const { return name_; }
    // 0 horizontal, 1 vertical.
    int WMode() const { return wmode_; }
    const CMap* Parent() const { return parent_.get(); }
    const CodespaceRanges& Codespace() const { return codespace_; }

    // The byte length of the code starting at position at of bytes (at < bytes.size()), from the codespace
    // ranges (see CodespaceRanges::CodeLengthAt). A CMap without codespace ranges uses the shortest length
    // of its mapped codes, else 1.
    size_t CodeLengthAt(std::string_view bytes, size_t at) const;
    CharCode CodeAt(std::string_view bytes, size_t at) const;
    // Every code of bytes in order; the last one may be shorter than its range when the bytes run out.
    std::vector<CharCode> Codes(std::string_view bytes) const;

    // The Unicode text of code (bfchar, bfrange), here or in the parent; nothing when unmapped.
    std::optional<std::u32string> Unicode(CharCode code) const;
    // The CID of code (cidchar, cidrange), here or in the parent; nothing when unmapped.
    std::optional<uint32_t> Cid(CharCode code) const;
    // The CID of code; else the CID of a notdef range holding it (here or in the parent); else 0.
    uint32_t CidOrNotdef(CharCode code) const;

    bool HasUnicodeMappings() const;
    bool HasCidMappings() const;

private:
    struct UnicodeDefinition {
        uint32_t low = 0;
        std::u32string base;                // a bfchar value or a bfrange base
        std::vector<std::u32string> array;  // a bfrange array (base then empty)
        bool isArray = false;
    };
    struct CidDefinition {
        uint32_t low = 0;
        uint32_t cid = 0;
    };

    void NoteMappedLength(uint8_t length);
    std::optional<uint32_t> NotdefCid(CharCode code) const;

    std::string name_;
    int wmode_ = 0;
    std::shared_ptr<const CMap> parent_;
    CodespaceRanges codespace_;
    uint8_t shortestMappedLength_ = 0;  // 0 while nothing is mapped

    std::vector<UnicodeDefinition> unicodeDefinitions_;
    CodeIntervals unicodeIntervals_;
    std::vector<CidDefinition> cidDefinitions_;
    CodeIntervals cidIntervals_;
    std::vector<CidDefinition> notdefDefinitions_;
    CodeIntervals notdefIntervals_;
};

}  // namespace kp
