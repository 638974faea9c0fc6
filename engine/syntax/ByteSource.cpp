/*
 * Implements the read-only filter, the random-access filter's string reads and the big-endian
 * working buffer. The read-only filter forwards reads, seeks and sizes to a source it does not
 * own, and it refuses writes. The random-access filter reads strings with the source's Read. It
 * peeks by reading and then seeking back by the number of bytes it actually got. The working
 * buffer reads and writes 16- and 32-bit values with the most significant byte first.
 */
#include "engine/syntax/ByteSource.h"

#include <algorithm>
#include <climits>

#include "engine/syntax/SyntaxErrors.h"

namespace kp {

TkpReadOnlyFilter::TkpReadOnlyFilter(pw::Stream* source)
    : source_(source), memory_(dynamic_cast<pw::MemoryStream*>(source)), initialSize_(0) {
    if (source == nullptr) throw syntax::EInvalidStream(std::string(syntax::msg::kNullStream));
    // The size is clamped so that a source larger than 2 GiB is recorded as 2147483647 instead of
    // a wrapped negative count.
    initialSize_ = static_cast<int32_t>(std::min<int64_t>(source->Size(), INT32_MAX));
}

int64_t TkpReadOnlyFilter::Write(const void*, int64_t) {
    throw syntax::EReadError(std::string(syntax::msg::kWriteOnlyFilter));
}

int64_t TkpReadOnlyFilter::Seek(int64_t offset, pw::SeekOrigin origin) {
    // An offset of -1 is answered with -1 for every origin, and the source is not moved.
    if (offset == -1) return -1;
    return source_->Seek(offset, origin);
}

std::string TkpRandomAccessFilter::ReadChars(int64_t n) {
    std::string out;
    if (n <= 0) return out;
    // available is kept at 0 or more, so a position past the end gives an empty string instead of
    // a negative resize.
    const int64_t available = std::max<int64_t>(source_->Size() - source_->Position(), 0);
    out.resize(static_cast<size_t>(std::min(n, available)));
    const int64_t got = source_->Read(out.data(), static_cast<int64_t>(out.size()));
    // The string is trimmed to what the source delivered, so a short read never leaves filler
    // bytes at the end.
    out.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
    return out;
}

std::string TkpRandomAccessFilter::PeekChars(int64_t n) {
    std::string out = ReadChars(n);
    // The step back is by the bytes actually read, so a peek at the end reads nothing and does not
    // move.
    if (!out.empty()) source_->Seek(-static_cast<int64_t>(out.size()), pw::SeekOrigin::Current);
    return out;
}

std::string TkpExtMemStream::ReadChars(int64_t n) {
    std::string out;
    if (n <= 0) return out;
    const int64_t available = std::max<int64_t>(Size() - Position(), 0);
    out.resize(static_cast<size_t>(std::min(n, available)));
    out.resize(static_cast<size_t>(Read(out.data(), static_cast<int64_t>(out.size()))));
    return out;
}

uint16_t TkpExtMemStream::ReadWord() {
    uint8_t b[2] = {0, 0};
    // Missing bytes stay zero: with only the byte 0xAB left, the result is 0xAB00.
    Read(b, 2);
    return static_cast<uint16_t>(b[0] << 8 | b[1]);
}

uint32_t TkpExtMemStream::ReadDWord() {
    uint8_t b[4] = {0, 0, 0, 0};
    Read(b, 4);
    return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 | b[3];
}

void TkpExtMemStream::WriteWord(uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    Write(b, 2);
}

void TkpExtMemStream::WriteDWord(uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v)};
    Write(b, 4);
}

void TkpExtMemStream::SkipClamped(int64_t n) {
    const int64_t here = Position();
    // A positive n is capped at INT64_MAX before the clamp so the sum cannot overflow. For
    // example, at position 10 of a 20-byte buffer, n = 15 lands at 20 and n = -15 lands at 0.
    const int64_t target = n > 0 ? (here > INT64_MAX - n ? INT64_MAX : here + n) : here + n;
    SetPosition(std::clamp<int64_t>(target, 0, Size()));
}

void TkpExtMemStream::PadTo4() {
    Seek(0, pw::SeekOrigin::End);
    const int64_t rest = Size() % 4;
    // For example, a size of 10 leaves a rest of 2, so two zeros are written and the size becomes
    // 12. A size of 12 writes nothing.
    PadCount = rest == 0 ? 0 : 4 - rest;
    static const uint8_t zeros[4] = {0, 0, 0, 0};
    Write(zeros, PadCount);
}

int ReadStreamByte(pw::Stream& stream) {
    uint8_t b = 0;
    // A short read of zero bytes is reported as kEndOfData.
    return stream.Read(&b, 1) == 1 ? b : kEndOfData;
}

}  // namespace kp
