#include "engine/elements/JpegPicture.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h uses FILE and size_t without including anything

#include <jpeglib.h>

#include "engine/elements/ImageSamples.h"

namespace kp {
namespace {

// libjpeg reports a fatal error through error_exit, which by default prints and ends the process. Here it
// jumps back to the function that called into the library instead. The jump only crosses libjpeg's own C
// frames: every setjmp below sits in a function that holds no object with a destructor, and the caller
// destroys the decompressor, which frees everything libjpeg allocated.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings (and trace messages) are not printed: damaged pictures are common in PDF files and are handled.
void IgnoreMessage(j_common_ptr) {}

// Called while the scans of a multi-scan picture are read; stops a file with too many.
void LimitScans(j_common_ptr info) {
    if (!info->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) {
        JumpOnError(info);
    }
}

// jpeg_create_decompress reports only a library mismatch or a lack of memory; caught like any error. On
// failure the decompressor can still be destroyed: it holds nothing yet.
bool CreateDecompressor(jpeg_decompress_struct& info, JpegErrors& errors) {
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    return true;
}

// Reads the markers up to the first scan. False when the data are not a JPEG picture.
bool ReadHeader(jpeg_decompress_struct& info, JpegErrors& errors, std::string_view bytes) {
    if (setjmp(errors.jump)) return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
}

uint8_t Ink(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// Decodes every row of the picture into `bitmap`, whose size is the header's. `inks`: the output is CMYK
// (converted here) rather than blue, green, red (written by libjpeg straight into the bitmap's rows).
bool DecodeRows(jpeg_decompress_struct& info, JpegErrors& errors, pw::Bitmap& bitmap, bool inks) {
    if (setjmp(errors.jump)) return false;
    jpeg_start_decompress(&info);
    if (info.output_width != static_cast<JDIMENSION>(bitmap.Width()) ||
        info.output_height != static_cast<JDIMENSION>(bitmap.Height()) ||
        info.output_components != (inks ? 4 : 3)) {
        return false;
    }
    // An Adobe marker means the inks are stored inverted: 0 is full ink.
    const bool inverted = info.saw_Adobe_marker;
    JSAMPARRAY inkRow = inks ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                          info.output_width * 4, 1)
                             : nullptr;
    while (info.output_scanline < info.output_height) {
        const auto y = static_cast<int32_t>(info.output_scanline);
        uint8_t* out = bitmap.Row(y);
        JSAMPROW target = inks ? inkRow[0] : out;
        if (jpeg_read_scanlines(&info, &target, 1) != 1) return false;
        if (!inks) continue;
        const uint8_t* in = inkRow[0];
        for (int32_t x = 0; x < bitmap.Width(); ++x, in += 4, out += 3) {
            // Remaining light per ink: 255 - ink, or the stored value itself when inverted.
            const unsigned c = inverted ? in[0] : 255u - in[0];
            const unsigned m = inverted ? in[1] : 255u - in[1];
            const unsigned yellow = inverted ? in[2] : 255u - in[2];
            const unsigned k = inverted ? in[3] : 255u - in[3];
            out[0] = Ink(yellow, k);
            out[1] = Ink(m, k);
            out[2] = Ink(c, k);
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Destroys the decompressor (and all libjpeg allocated for it) however the decoding ends.
struct DecompressorGuard {
    jpeg_decompress_struct& info;
    ~DecompressorGuard() { jpeg_destroy_decompress(&info); }
};

}  // namespace

std::unique_ptr<pw::Bitmap> DecodeJpeg(std::string_view bytes) {
    if (bytes.empty()) return nullptr;
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOnError;
    errors.manager.output_message = IgnoreMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitScans;
    const bool created = CreateDecompressor(info, errors);
    DecompressorGuard guard{info};
    if (!created) return nullptr;
    info.progress = &progress;  // after creating: jpeg_create_decompress clears the structure

    if (!ReadHeader(info, errors, bytes)) return nullptr;
    if (!BitmapSizeAllowed(info.image_width, info.image_height)) return nullptr;
    bool inks = false;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        info.out_color_space = JCS_EXT_BGR;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        inks = true;
        break;
    default:
        return nullptr;
    }
    auto bitmap = std::make_unique<pw::Bitmap>(static_cast<int32_t>(info.image_width),
                                                static_cast<int32_t>(info.image_height));
    if (!DecodeRows(info, errors, *bitmap, inks)) return nullptr;
    return bitmap;
}

}  // namespace kp
