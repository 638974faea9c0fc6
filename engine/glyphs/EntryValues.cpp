/*
 * Reads a dictionary entry that must be an array of exactly so many numbers, then builds a matrix
 * or a box from them. Any failure makes the whole entry absent.
 */
#include "engine/glyphs/EntryValues.h"

#include <algorithm>

namespace kp::glyphs {
namespace {

// The count numbers of the array entry key into values; false when it is anything else.
bool NumbersEntry(const GlyphFontReader& reader, const TkpPDFDictObject* dictionary, std::string_view key,
                  int32_t count, double* values) {
    const auto* array = reader.Entry<TkpPDFArrayObject>(dictionary, key);
    // A count that differs from the one asked for makes the entry absent, so a five-number /Matrix
    // gives nothing.
    if (array == nullptr || array->Count() != count) return false;
    for (int32_t at = 0; at < count; ++at) {
        const auto value = reader.Number(array->Items(at));
        if (!value) return false;
        values[at] = *value;
    }
    return true;
}

}  // namespace

std::optional<Matrix> MatrixEntry(const GlyphFontReader& reader, const TkpPDFDictObject* dictionary,
                                  std::string_view key) {
    double v[6];
    if (!NumbersEntry(reader, dictionary, key, 6, v)) return std::nullopt;
    return Matrix{v[0], v[1], v[2], v[3], v[4], v[5]};
}

std::optional<Box> BoxEntry(const GlyphFontReader& reader, const TkpPDFDictObject* dictionary, std::string_view key) {
    double v[4];
    if (!NumbersEntry(reader, dictionary, key, 4, v)) return std::nullopt;
    // Corners are put in order, so [10 20 0 5] gives Left 0, Bottom 5, Right 10, Top 20.
    return Box{std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
}

}  // namespace kp::glyphs
