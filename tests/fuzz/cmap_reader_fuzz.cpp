// Fuzz target: the CMap reader over arbitrary text, with a usecmap loader that reads a fixed parent (which
// names itself, so the depth bound is always in play), then the split of a slice of the input into codes
// and the lookups of each code. Crashes, hangs, undefined behaviour and unbounded memory are failures, and
// so is a broken result: codes of 1 to 4 bytes that cover the slice exactly, values that fit their length,
// Unicode text free of surrogates and within U+10FFFF, a writing mode of 0 or 1.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/cmaps/CMapParser.h"

namespace {

constexpr std::string_view kParent =
    "/CMapName /Parent def /Parent usecmap\n"
    "begincodespacerange <00> <7F> <8140> <9FFC> <D800DC00> <DBFFDFFF> endcodespacerange\n"
    "begincidrange <20> <7E> 1 <8140> <9FFC> 633 endcidrange\n"
    "beginbfrange <0000> <FFFF> <0020> <41> <5A> [<0061> <D83DDE00>] endbfrange\n";

std::shared_ptr<const kp::CMap> LoadParent(std::string_view name, int depth) {
    if (name != "Parent") return nullptr;
    return kp::ParseCMap(kParent, LoadParent, depth);
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto cmap = kp::ParseCMap(input, LoadParent);
    Check(cmap != nullptr);
    Check(cmap->WMode() == 0 || cmap->WMode() == 1);

    // The last 64 bytes of the input as a show string.
    const std::string_view shown = input.substr(size > 64 ? size - 64 : 0);
    size_t covered = 0;
    for (const kp::CharCode code : cmap->Codes(shown)) {
        Check(code.length >= 1 && code.length <= 4);
        Check(code.length == 4 || code.value < (uint32_t{1} << (8 * code.length)));
        covered += code.length;
        if (const auto text = cmap->Unicode(code)) {
            for (const char32_t c : *text) Check(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF));
        }
        const auto cid = cmap->Cid(code);
        if (cid) Check(cmap->CidOrNotdef(code) == *cid);
    }
    Check(covered == shown.size());
    return 0;
}
