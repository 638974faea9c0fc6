// The CMap reader: one pass over the tokens. Top-level operators take their operands from the few tokens
// before them; each begin...section reads fixed-shape entries up to its end word.
#include "engine/cmaps/CMapParser.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/cmaps/CMapLimits.h"
#include "engine/cmaps/CMapTokenizer.h"
#include "engine/cmaps/UnicodeValues.h"

namespace kp {

namespace {

enum class Section { Codespace, BfChar, BfRange, CidChar, CidRange, NotdefRange };

struct SectionWords {
    std::string_view begin;
    std::string_view end;
    Section section;
};

constexpr SectionWords kSections[] = {
    {"begincodespacerange", "endcodespacerange", Section::Codespace},
    {"beginbfchar", "endbfchar", Section::BfChar},
    {"beginbfrange", "endbfrange", Section::BfRange},
    {"begincidchar", "endcidchar", Section::CidChar},
    {"begincidrange", "endcidrange", Section::CidRange},
    {"beginnotdefrange", "endnotdefrange", Section::NotdefRange},
};

// One slot of an entry: a token, or for a bfrange destination the array read in its place.
struct Slot {
    CMapToken token;
    std::vector<std::u32string> array;
    bool isArray = false;
};

// A code from a hexadecimal string of 1 to 4 bytes.
std::optional<CharCode> CodeOf(const CMapToken& token) {
    if (token.kind != CMapTokenKind::HexString || token.malformed || token.tooLong) return std::nullopt;
    if (token.bytes.empty() || token.bytes.size() > kMaxCodeBytes) return std::nullopt;
    CharCode code;
    code.length = static_cast<uint8_t>(token.bytes.size());
    for (const char byte : token.bytes) code.value = (code.value << 8) | static_cast<uint8_t>(byte);
    return code;
}

// The high end of a range whose low end is low: a code of the same length, not below low.
std::optional<uint32_t> HighOf(const CMapToken& token, CharCode low) {
    const auto high = CodeOf(token);
    if (!high || high->length != low.length || high->value < low.value) return std::nullopt;
    return high->value;
}

std::optional<uint32_t> CidOf(const CMapToken& token) {
    if (token.kind != CMapTokenKind::Integer || token.number < 0 || token.number > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(token.number);
}

std::optional<std::u32string> ValueOf(const CMapToken& token) {
    if (token.kind != CMapTokenKind::HexString || token.malformed || token.tooLong) return std::nullopt;
    return DecodeUtf16Value(token.bytes);
}

// Words that end a section or an array early: the start or end of any section or block, and the operators
// of the CMap's definitions. Any other word inside a section is junk and skipped.
bool IsStructureWord(std::string_view word) {
    return word.starts_with("begin") || word.starts_with("end") || word == "def" || word == "usecmap";
}

class Reader {
public:
    Reader(std::string_view text, const CMapLoader& loader, int depth)
        : tokens_(text, kMaxUnicodeValueBytes), loader_(loader), depth_(depth), cmap_(std::make_shared<CMap>()) {}

    std::shared_ptr<const CMap> Read() {
        // The operand tokens since the last operator; only the last two are ever needed.
        std::vector<CMapToken> operands;
        std::string foundName;  // the name of "/Name /CMap findresource", for a usecmap after it
        for (CMapToken token = Take(); token.kind != CMapTokenKind::End; token = Take()) {
            if (token.kind != CMapTokenKind::Word) {
                if (operands.size() == 2) operands.erase(operands.begin());
                operands.push_back(std::move(token));
                continue;
            }
            const std::string_view word = token.text;
            const auto section = std::find_if(std::begin(kSections), std::end(kSections),
                                               [&](const SectionWords& s) { return s.begin == word; });
            if (section != std::end(kSections)) {
                ReadSection(*section);
            } else if (word == "def" && operands.size() == 2) {
                Define(operands[0], operands[1]);
            } else if (word == "findresource" && operands.size() == 2 && operands[0].kind == CMapTokenKind::Name &&
                       operands[1].kind == CMapTokenKind::Name && operands[1].text == "CMap") {
                foundName = std::string(operands[0].text);
            } else if (word == "usecmap") {
                if (!operands.empty() && operands.back().kind == CMapTokenKind::Name) {
                    UseCMap(operands.back().text);
                } else if (!foundName.empty()) {
                    UseCMap(foundName);
                }
            }
            if (word != "findresource") foundName.clear();
            operands.clear();
        }
        return cmap_;
    }

private:
    CMapToken Take() {
        if (pushedBack_) {
            CMapToken token = std::move(*pushedBack_);
            pushedBack_.reset();
            return token;
        }
        return tokens_.Next();
    }

    void Define(const CMapToken& key, const CMapToken& value) {
        if (key.kind != CMapTokenKind::Name) return;
        if (key.text == "CMapName" && value.kind == CMapTokenKind::Name && value.text.size() <= kMaxCMapNameBytes) {
            cmap_->SetName(std::string(value.text));
        } else if (key.text == "WMode" && value.kind == CMapTokenKind::Integer) {
            cmap_->SetWMode(value.number == 1 ? 1 : 0);
        }
    }

    void UseCMap(std::string_view name) {
        // One parent: a second usecmap is ignored.
        if (usedParent_ || !loader_ || name.empty() || name.size() > kMaxCMapNameBytes) return;
        if (depth_ + 1 > kMaxUseCMapDepth) return;
        auto parent = loader_(name, depth_ + 1);
        if (!parent) return;
        usedParent_ = true;
        cmap_->SetParent(std::move(parent));
    }

    // The slots an entry of the section has, and whether slot k takes the token (or, for a bfrange
    // destination, an array).
    static size_t SlotCount(Section section) {
        switch (section) {
            case Section::Codespace:
            case Section::BfChar:
            case Section::CidChar:
                return 2;
            default:
                return 3;
        }
    }

    static bool Fits(Section section, size_t slot, CMapTokenKind kind) {
        const bool lastSlot = slot + 1 == SlotCount(section);
        if (!lastSlot) return kind == CMapTokenKind::HexString;
        switch (section) {
            case Section::Codespace:
                return kind == CMapTokenKind::HexString;
            case Section::BfChar:
                return kind == CMapTokenKind::HexString || kind == CMapTokenKind::Name;
            case Section::BfRange:
                return kind == CMapTokenKind::HexString || kind == CMapTokenKind::ArrayOpen;
            default:
                return kind == CMapTokenKind::Integer;
        }
    }

    void ReadSection(const SectionWords& words) {
        std::vector<Slot> entry;
        const size_t slots = SlotCount(words.section);
        for (CMapToken token = Take(); token.kind != CMapTokenKind::End; token = Take()) {
            if (token.kind == CMapTokenKind::Word && IsStructureWord(token.text)) {
                // The end word closes the section; another structure word closes it too and is read at the top
                // level.
                if (token.text != words.end) pushedBack_ = std::move(token);
                return;
            }
            if (!Fits(words.section, entry.size(), token.kind)) {
                // Junk: the entry begun is dropped; a hexadecimal string may begin the next one.
                entry.clear();
                if (token.kind == CMapTokenKind::ArrayOpen) SkipArray();
                if (token.kind != CMapTokenKind::HexString) continue;
            }
            Slot slot;
            if (token.kind == CMapTokenKind::ArrayOpen) {
                slot.isArray = true;
                slot.array = ReadArray();
            } else {
                slot.token = std::move(token);
            }
            entry.push_back(std::move(slot));
            if (entry.size() == slots) {
                Commit(words.section, entry);
                entry.clear();
            }
        }
    }

    // The hexadecimal strings of an array whose [ was just read, up to its ]. An entry that is no usable
    // string keeps its place as an empty value; nested arrays are passed over whole. A structure word ends
    // the array early and is left for the section.
    std::vector<std::u32string> ReadArray() {
        std::vector<std::u32string> values;
        for (CMapToken token = Take(); token.kind != CMapTokenKind::End; token = Take()) {
            if (token.kind == CMapTokenKind::ArrayClose) break;
            if (token.kind == CMapTokenKind::Word && IsStructureWord(token.text)) {
                pushedBack_ = std::move(token);
                break;
            }
            std::u32string value;
            if (token.kind == CMapTokenKind::ArrayOpen) {
                SkipArray();
            } else if (auto decoded = ValueOf(token)) {
                value = std::move(*decoded);
            }
            if (values.size() < kMaxRangeArrayEntries) values.push_back(std::move(value));
        }
        return values;
    }

    // Passes over the rest of an array whose [ was just read, nested ones included (a counter, no
    // recursion). A structure word ends it early and is left for the section.
    void SkipArray() {
        size_t open = 1;
        for (CMapToken token = Take(); token.kind != CMapTokenKind::End; token = Take()) {
            if (token.kind == CMapTokenKind::ArrayOpen) {
                ++open;
            } else if (token.kind == CMapTokenKind::ArrayClose) {
                if (--open == 0) return;
            } else if (token.kind == CMapTokenKind::Word && IsStructureWord(token.text)) {
                pushedBack_ = std::move(token);
                return;
            }
        }
    }

    void Commit(Section section, std::vector<Slot>& entry) {
        const auto low = CodeOf(entry[0].token);
        switch (section) {
            case Section::Codespace:
                if (entry[0].token.kind == CMapTokenKind::HexString && !entry[0].token.malformed &&
                    !entry[0].token.tooLong && !entry[1].token.malformed && !entry[1].token.tooLong) {
                    cmap_->Codespace().Add(entry[0].token.bytes, entry[1].token.bytes);
                }
                return;
            case Section::BfChar:
                if (!low) return;
                if (auto value = ValueOf(entry[1].token)) cmap_->MapUnicode(*low, low->value, std::move(*value));
                return;
            case Section::CidChar:
                if (!low) return;
                if (const auto cid = CidOf(entry[1].token)) cmap_->MapCid(*low, low->value, *cid);
                return;
            default:
                break;
        }
        if (!low) return;
        const auto high = HighOf(entry[1].token, *low);
        if (!high) return;
        switch (section) {
            case Section::BfRange:
                if (entry[2].isArray) {
                    auto& values = entry[2].array;
                    const uint64_t span = uint64_t{*high} - low->value + 1;
                    if (values.size() > span) values.resize(span);
                    cmap_->MapUnicodeArray(*low, *high, std::move(values));
                } else if (auto value = ValueOf(entry[2].token)) {
                    cmap_->MapUnicode(*low, *high, std::move(*value));
                }
                return;
            case Section::CidRange:
                if (const auto cid = CidOf(entry[2].token)) cmap_->MapCid(*low, *high, *cid);
                return;
            case Section::NotdefRange:
                if (const auto cid = CidOf(entry[2].token)) cmap_->MapNotdef(*low, *high, *cid);
                return;
            default:
                return;
        }
    }

    CMapTokenizer tokens_;
    std::optional<CMapToken> pushedBack_;
    const CMapLoader& loader_;
    int depth_;
    std::shared_ptr<CMap> cmap_;
    bool usedParent_ = false;
};

}  // namespace

std::shared_ptr<const CMap> ParseCMap(std::string_view text, const CMapLoader& loader, int depth) {
    return Reader(text, loader, depth).Read();
}

}  // namespace kp
