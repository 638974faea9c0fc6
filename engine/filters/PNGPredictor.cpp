/*
 * Undoes PNG row prediction one byte at a time. The input is cut into rows of one tag byte
 * followed by up to columns data bytes. Each row is rebuilt directly in the output from its raw
 * bytes, its own already decoded left neighbours and the decoded row above; the first row sees
 * zeros above it. The stream overload only wraps the byte version.
 */
#include "engine/filters/PNGPredictor.h"

#include <algorithm>
#include <cstdlib>

#include "engine/filters/FilterErrors.h"

namespace kp {

namespace {

enum class PNGTag : uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

}  // namespace

// Picks whichever of a, b or c lies closest to p = a + b - c, preferring a and then b on ties; int
// arithmetic keeps p from wrapping. For a=10, b=20, c=15: p=15, the distances are 5, 5 and 0, so c
// wins.
uint8_t PaethPredictor(uint8_t a, uint8_t b, uint8_t c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    if (pb <= pc) return b;
    return c;
}

std::vector<uint8_t> ApplyPNGPredictor(std::string_view data, int32_t columns) {
    if (columns < 1) {
        throw filters::EInvalidPredictorColumns(pw::FillMessage(filters::msg::kInvalidPredictorColumns, columns));
    }
    const auto* in = reinterpret_cast<const uint8_t*>(data.data());
    const size_t size = data.size();
    // No row can hold more data bytes than the input has, so a huge /Columns allocates nothing extra.
    const size_t rowLength = std::min<size_t>(static_cast<size_t>(columns), size);
    // The decoded rows go straight into the output; the row above starts as zeros.
    const std::vector<uint8_t> zeros(rowLength, 0);
    // Every row but a short last one is full, so the row above is always the last rowLength bytes out.
    std::vector<uint8_t> out;
    // Each row drops its tag byte, so the output never outgrows the input and this reserve covers
    // every resize below.
    out.reserve(size);
    size_t p = 0;
    while (p < size) {
        const uint8_t tag = in[p++];
        if (tag > static_cast<uint8_t>(PNGTag::Paeth)) {
            throw filters::EImproperPNGAlgorithm(std::string(filters::msg::kImproperPNGAlgorithm));
        }
        const size_t n = std::min(rowLength, size - p);
        const size_t start = out.size();
        out.resize(start + n);
        uint8_t* row = out.data() + start;
        // For columns 3 and input 02 01 02 03 02 01 01 01, the first Up row adds zeros to give 1 2
        // 3, and the second adds that row to give 2 3 4.
        const uint8_t* up = start >= rowLength ? row - rowLength : zeros.data();
        const uint8_t* raw = in + p;
        switch (static_cast<PNGTag>(tag)) {
            case PNGTag::None:
                std::copy(raw, raw + n, row);
                break;
            case PNGTag::Sub:
                for (size_t j = 0; j < n; ++j) row[j] = static_cast<uint8_t>(raw[j] + (j > 0 ? row[j - 1] : 0));
                break;
            case PNGTag::Up:
                for (size_t j = 0; j < n; ++j) row[j] = static_cast<uint8_t>(raw[j] + up[j]);
                break;
            case PNGTag::Average:
                for (size_t j = 0; j < n; ++j) {
                    const int left = j > 0 ? row[j - 1] : 0;
                    // The sum is taken as an int before halving, so left 200 and up 100 give 150
                    // rather than a wrapped 44 halved to 22.
                    row[j] = static_cast<uint8_t>(raw[j] + (left + up[j]) / 2);
                }
                break;
            case PNGTag::Paeth:
                for (size_t j = 0; j < n; ++j) {
                    const uint8_t left = j > 0 ? row[j - 1] : 0;
                    const uint8_t upperLeft = j > 0 ? up[j - 1] : 0;
                    row[j] = static_cast<uint8_t>(raw[j] + PaethPredictor(left, up[j], upperLeft));
                }
                break;
        }
        p += n;
    }
    return out;
}

std::unique_ptr<pw::MemoryStream> ApplyPNGPredictor(const pw::MemoryStream& data, int32_t columns) {
    return std::make_unique<pw::MemoryStream>(ApplyPNGPredictor(data.View(), columns));
}

}  // namespace kp
