/*
 * Checks picture sizes and fills 24-bit bitmaps from decoded samples, and expands indexed colours
 * into red, green, blue triples. SamplesToBitmap is the only function here that allocates. It
 * first checks BitmapSizeAllowed, then hands the samples to the 1-bit or the 8-bit fill according
 * to the bits per component. The two expanders map each index byte to three bytes of a lookup
 * table, read either raw or as pairs of hexadecimal digits. Their output is input for the 8-bit
 * colour fill.
 */
#include "engine/elements/ImageSamples.h"

#include "engine/syntax/HexText.h"

namespace kp {

bool BitmapSizeAllowed(int64_t width, int64_t height) {
    if (width < 1 || height < 1) return false;
    // Divided rather than multiplied, so no product can overflow.
    const auto limit = static_cast<int64_t>(kMaxBitmapBytes / 3);
    // Example: the limit is 67108864 / 3 = 22369621, so a height of 4096 allows widths up to
    // 22369621 / 4096 = 5461.
    return width <= limit / height;
}

namespace {

// 1 bit per component: rows of whole bytes, most significant bit first; 1 is white.
void FillFromBits(pw::Bitmap& bitmap, std::string_view samples) {
    const int32_t width = bitmap.Width();
    // Rows are padded to whole bytes: width 10 takes 2 bytes per row, and bits 10 to 15 are
    // skipped.
    const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        const size_t rowStart = static_cast<size_t>(y) * rowBytes;
        // Short samples stop at the first row that cannot start, and later rows keep their initial
        // black.
        if (rowStart >= samples.size()) break;
        uint8_t* out = bitmap.Row(y);
        for (int32_t x = 0; x < width; ++x) {
            const size_t at = rowStart + static_cast<size_t>(x) / 8;
            if (at >= samples.size()) break;
            const auto byte = static_cast<uint8_t>(samples[at]);
            // Pixel x reads bit x % 8 counted from the most significant bit: x = 9 tests (byte >>
            // 6) & 1 of the row's second byte. Only white pixels are written, since black is
            // already there.
            if ((byte >> (7 - x % 8)) & 1) {
                out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = 255;
            }
        }
    }
}

// 8 bits per component. A read past the end leaves the channel's byte as it was.
void FillFromBytes(pw::Bitmap& bitmap, std::string_view samples, bool colour) {
    size_t next = 0;
    // The channel variables outlive each pixel, so a read past the end keeps the value that
    // channel read last.
    auto read = [&](uint8_t& channel) {
        if (next < samples.size()) channel = static_cast<uint8_t>(samples[next++]);
    };
    uint8_t red = 0, green = 0, blue = 0;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        uint8_t* out = bitmap.Row(y);
        for (int32_t x = 0; x < bitmap.Width(); ++x, out += 3) {
            if (colour) {
                read(red);
                read(green);
                read(blue);
            } else {
                read(red);
                green = blue = red;
            }
            // Stored blue, green, red, the byte order of pw::Bitmap.
            out[0] = blue;
            out[1] = green;
            out[2] = red;
        }
    }
}

}  // namespace

std::unique_ptr<pw::Bitmap> SamplesToBitmap(std::string_view samples, int32_t rows, int32_t columns,
                                             int32_t bitsPerComponent, bool colour) {
    if (!BitmapSizeAllowed(columns, rows)) return nullptr;
    auto bitmap = std::make_unique<pw::Bitmap>(columns, rows);
    if (bitsPerComponent == 1) {
        FillFromBits(*bitmap, samples);
    } else if (bitsPerComponent == 8) {
        FillFromBytes(*bitmap, samples, colour);
    }
    return bitmap;
}

std::string ExpandIndexedStream(std::string_view indices, std::string_view table) {
    std::string out;
    out.reserve(indices.size() * 3);
    for (const char index : indices) {
        // The cast through uint8_t keeps bytes above 127 non-negative: index 0x80 reads table
        // bytes 384 to 386.
        const size_t at = static_cast<size_t>(static_cast<uint8_t>(index)) * 3;
        for (size_t k = 0; k < 3; ++k) out.push_back(at + k < table.size() ? table[at + k] : '\0');
    }
    return out;
}

std::string ExpandIndexedHex(std::string_view indices, std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (const char c : text) {
        // Spaces, tabs and form feeds are not removed here; GetImageElement removes them from
        // hexadecimal tables before this runs.
        if (c != '\r' && c != '\n' && c != '\0') digits.push_back(c);
    }
    std::string out;
    out.reserve(indices.size() * 3);
    for (const char index : indices) {
        // Six digits per entry: index 2 reads digits 12 to 17.
        const size_t at = static_cast<size_t>(static_cast<uint8_t>(index)) * 6;
        for (size_t k = 0; k < 3; ++k) {
            const size_t pair = at + 2 * k;
            bool ok = false;
            // A final lone digit cannot form a pair, so it reads as 0, as does a pair that
            // HexPairToByte rejects.
            const uint8_t value = pair + 2 <= digits.size() ? HexPairToByte(std::string_view(digits).substr(pair, 2), ok) : 0;
            out.push_back(static_cast<char>(ok ? value : 0));
        }
    }
    return out;
}

}  // namespace kp
