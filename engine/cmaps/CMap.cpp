// CMap lookups: this CMap's intervals first, then the parent's.
#include "engine/cmaps/CMap.h"

#include <limits>
#include <utility>

#include "engine/cmaps/CMapLimits.h"
#include "engine/cmaps/UnicodeValues.h"

namespace kp {

namespace {

// Whether low..high is a well-formed span of codes of low.length bytes.
bool IsSpan(CharCode low, uint32_t high) {
    // A length must be 1 to 4 bytes and low must not exceed high.
    if (low.length < 1 || low.length > kMaxCodeBytes || low.value > high) return false;
    // High must fit in the code's bytes; for example, a 2-byte code needs high below 0x10000.
    // 4-byte codes skip the test because shifting a uint32_t by 32 is undefined, and every
    // uint32_t fits anyway.
    return low.length == 4 || high < (uint32_t{1} << (8 * low.length));
}

}  // namespace

void CMap::SetParent(std::shared_ptr<const CMap> parent) {
    parent_ = std::move(parent);
    if (!parent_) return;
    // Copying the parent's ranges lets CodeLengthAt consult codespace_ alone. A null parent clears
    // the link and adds nothing.
    for (const auto& range : parent_->Codespace().Ranges()) codespace_.Add(range);
}

void CMap::NoteMappedLength(uint8_t length) {
    // 0 means unset, so the first length is always taken; lengths 2 then 1 leave 1.
    if (shortestMappedLength_ == 0 || length < shortestMappedLength_) shortestMappedLength_ = length;
}

void CMap::MapUnicode(CharCode low, uint32_t high, std::u32string value) {
    if (!IsSpan(low, high)) return;
    // The interval records the index of the definition pushed next, so Find yields an index into
    // unicodeDefinitions_. Spans failing IsSpan are dropped before either is touched.
    unicodeIntervals_.Assign(low.length, low.value, high, static_cast<uint32_t>(unicodeDefinitions_.size()));
    unicodeDefinitions_.push_back({low.value, std::move(value), {}, false});
    NoteMappedLength(low.length);
}

void CMap::MapUnicodeArray(CharCode low, uint32_t high, std::vector<std::u32string> values) {
    if (!IsSpan(low, high)) return;
    unicodeIntervals_.Assign(low.length, low.value, high, static_cast<uint32_t>(unicodeDefinitions_.size()));
    unicodeDefinitions_.push_back({low.value, {}, std::move(values), true});
    NoteMappedLength(low.length);
}

void CMap::MapCid(CharCode low, uint32_t high, uint32_t cid) {
    if (!IsSpan(low, high)) return;
    cidIntervals_.Assign(low.length, low.value, high, static_cast<uint32_t>(cidDefinitions_.size()));
    cidDefinitions_.push_back({low.value, cid});
    NoteMappedLength(low.length);
}

void CMap::MapNotdef(CharCode low, uint32_t high, uint32_t cid) {
    if (!IsSpan(low, high)) return;
    notdefIntervals_.Assign(low.length, low.value, high, static_cast<uint32_t>(notdefDefinitions_.size()));
    // Notdef ranges do not call NoteMappedLength, so they never set the fallback code length.
    notdefDefinitions_.push_back({low.value, cid});
}

size_t CMap::CodeLengthAt(std::string_view bytes, size_t at) const {
    size_t noRangeLength = 1;
    // The fallback comes from the nearest CMap in the chain that maps anything. If this one maps
    // nothing and its parent maps 2-byte codes, the fallback is 2.
    for (const CMap* cmap = this; cmap != nullptr; cmap = cmap->parent_.get()) {
        if (cmap->shortestMappedLength_ != 0) {
            noRangeLength = cmap->shortestMappedLength_;
            break;
        }
    }
    return codespace_.CodeLengthAt(bytes, at, noRangeLength);
}

CharCode CMap::CodeAt(std::string_view bytes, size_t at) const {
    const size_t length = CodeLengthAt(bytes, at);
    CharCode code;
    code.length = static_cast<uint8_t>(length);
    // Bytes are read big-endian: 0x12 0x34 gives value 0x1234 with length 2.
    for (size_t k = 0; k < length; ++k) code.value = (code.value << 8) | static_cast<uint8_t>(bytes[at + k]);
    return code;
}

std::vector<CharCode> CMap::Codes(std::string_view bytes) const {
    std::vector<CharCode> codes;
    size_t at = 0;
    while (at < bytes.size()) {
        const CharCode code = CodeAt(bytes, at);
        codes.push_back(code);
        at += code.length;
    }
    return codes;
}

std::optional<std::u32string> CMap::Unicode(CharCode code) const {
    // The first CMap in the chain whose intervals hold the code decides the result. A match here
    // whose array is too short yields nothing, and the parent is not consulted.
    for (const CMap* cmap = this; cmap != nullptr; cmap = cmap->parent_.get()) {
        const auto found = cmap->unicodeIntervals_.Find(code);
        if (!found) continue;
        const UnicodeDefinition& definition = cmap->unicodeDefinitions_[*found];
        // Codes count up from the range's low end: in a range <0041>..<0043>, code 0x43 gives
        // offset 2, which is applied to the base.
        const uint32_t offset = code.value - definition.low;
        if (!definition.isArray) return AdvanceLastCharacter(definition.base, offset);
        if (offset < definition.array.size()) return definition.array[offset];
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<uint32_t> CMap::Cid(CharCode code) const {
    for (const CMap* cmap = this; cmap != nullptr; cmap = cmap->parent_.get()) {
        const auto found = cmap->cidIntervals_.Find(code);
        if (!found) continue;
        const CidDefinition& definition = cmap->cidDefinitions_[*found];
        // The sum is done in 64 bits, so cid 0xFFFFFFFF plus offset 1 yields nothing instead of
        // wrapping to 0.
        const uint64_t cid = uint64_t{definition.cid} + (code.value - definition.low);
        if (cid > std::numeric_limits<uint32_t>::max()) return std::nullopt;
        return static_cast<uint32_t>(cid);
    }
    return std::nullopt;
}

std::optional<uint32_t> CMap::NotdefCid(CharCode code) const {
    for (const CMap* cmap = this; cmap != nullptr; cmap = cmap->parent_.get()) {
        const auto found = cmap->notdefIntervals_.Find(code);
        // A notdef range maps every code it holds to the same CID, with no offset.
        if (found) return cmap->notdefDefinitions_[*found].cid;
    }
    return std::nullopt;
}

uint32_t CMap::CidOrNotdef(CharCode code) const {
    if (const auto cid = Cid(code)) return *cid;
    // A code with no CID and no notdef range gets 0.
    return NotdefCid(code).value_or(0);
}

bool CMap::HasUnicodeMappings() const {
    for (const CMap* cmap = this; cmap != nullptr; cmap = cmap->parent_.get()) {
        // Finding one non-empty interval set anywhere in the chain is enough.
        if (!cmap->unicodeIntervals_.Empty()) return true;
    }
    return false;
}

bool CMap::HasCidMappings() const {
    for (const CMap* cmap = this; cmap != nullptr; cmap = cmap->parent_.get()) {
        if (!cmap->cidIntervals_.Empty()) return true;
    }
    return false;
}

}  // namespace kp
