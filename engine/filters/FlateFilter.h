#pragma once
// TkpFlateFilter: /FlateDecode data, inflated and deflated through zlib.

#include <cstdint>
#include <vector>

#include "engine/filters/Filter.h"

namespace kp {

class TkpFlateFilter final : public TkpFilter {
public:
    // Kept as public surface of the filter family; no caller in this program yet.
    // The zlib stream (header, deflate data, Adler-32) of data at the given level; an invalid level
    // raises ECompressionError (kCompressionError).
    std::unique_ptr<pw::MemoryStream> CompressStream(const pw::MemoryStream& data, int level) const override;
    std::string CompressString(std::string_view text, int level) const override;
    // The inflated bytes of Decode, positioned at 0.
    std::unique_ptr<pw::MemoryStream> DecodeStream(const pw::MemoryStream& data) const override;
    std::string DecodeString(std::string_view text) const override;

    // Inflates input as a zlib stream (not raw deflate data). Input that ends before the compressed stream
    // does gives the bytes produced so far, without error; bytes after the end of the compressed stream
    // are ignored. Corrupt data, a wrong header or checksum raise EDecompressionError (kZlibError); more than
    // maxSize bytes of output raise EDecodedSizeError.
    static std::vector<uint8_t> Decode(std::string_view input, uint64_t maxSize = kMaxDecodedSize);
};

}  // namespace kp
