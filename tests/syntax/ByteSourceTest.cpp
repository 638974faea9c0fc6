/*
 * Tests the byte-source layer. TkpRandomAccessFilter's peeking, stepping, seeking and end-of-data
 * behaviour are checked over an in-memory stream and over a stream reached only through virtual
 * Read and Seek. TkpReadOnlyFilter must refuse a null source and writes. TkpExtMemStream is
 * checked for big-endian words, padding to four bytes and clamped skips. The same checks run over
 * both sources, so the two paths must behave alike.
 */
#include "engine/syntax/ByteSource.h"

#include <gtest/gtest.h>

#include "engine/syntax/SyntaxErrors.h"
#include "support/ErrorMatchers.h"

namespace kp {
namespace {

// A stream that is not in memory, so the filter goes through virtual Read and Seek.
class CountingStream : public pw::Stream {
public:
    explicit CountingStream(std::string bytes) : inner_(bytes) {}
    // Counts each Read, so a test can show that the generic path really reads from the source.
    int64_t Read(void* buffer, int64_t count) override { ++reads; return inner_.Read(buffer, count); }
    int64_t Write(const void* buffer, int64_t count) override { return inner_.Write(buffer, count); }
    int64_t Seek(int64_t offset, pw::SeekOrigin origin) override { return inner_.Seek(offset, origin); }
    int reads = 0;

private:
    pw::MemoryStream inner_;
};

// The source must hold exactly "abcd" at position 0.
template <typename Source>
void CheckPeekingAndEnd(Source& source) {
    TkpRandomAccessFilter filter(&source);
    EXPECT_EQ(filter.PeekByte(), 'a');
    EXPECT_EQ(filter.PeekByte(), 'a');
    EXPECT_EQ(filter.Position(), 0);
    EXPECT_EQ(filter.ReadByte(), 'a');
    // The peek asks for nine bytes, gets the three remaining, and leaves the position at 1.
    EXPECT_EQ(filter.PeekChars(9), "bcd") << "only the bytes left";
    EXPECT_EQ(filter.Position(), 1);
    EXPECT_EQ(filter.ReadChars(2), "bc");
    // StepBack undoes one byte: after reading "bc" the position goes from 3 to 2, so 'c' is read
    // again.
    filter.StepBack();
    EXPECT_EQ(filter.ReadByte(), 'c');
    // Skip takes negative counts: from 3 back to 1, then forward 2 to 3.
    filter.Skip(-2);
    EXPECT_EQ(filter.Position(), 1);
    filter.Skip(2);
    EXPECT_EQ(filter.ReadByte(), 'd');
    EXPECT_EQ(filter.ReadByte(), kEndOfData);
    EXPECT_EQ(filter.PeekByte(), kEndOfData);
    EXPECT_EQ(filter.Position(), 4) << "reading at the end does not move";
    EXPECT_EQ(filter.ReadChars(3), "");
    // A seek to -1 from either origin returns -1 instead of a position.
    EXPECT_EQ(filter.Seek(-1, pw::SeekOrigin::Beginning), -1);
    EXPECT_EQ(filter.Seek(-1, pw::SeekOrigin::Current), -1);
    EXPECT_EQ(filter.Position(), 4) << "an offset of -1 does not move";
    // A valid seek returns the new position.
    EXPECT_EQ(filter.Seek(1, pw::SeekOrigin::Beginning), 1);
    EXPECT_EQ(filter.Size(), 4);
    EXPECT_EQ(filter.InitialSize(), 4);
}

TEST(RandomAccessFilter, PeekingAndEndOfDataOverMemory) {
    pw::MemoryStream memory(std::string_view("abcd"));
    CheckPeekingAndEnd(memory);
}

TEST(RandomAccessFilter, PeekingAndEndOfDataOverAnyStream) {
    CountingStream other("abcd");
    CheckPeekingAndEnd(other);
    EXPECT_GT(other.reads, 0) << "the generic path reads through the source";
}

TEST(ReadOnlyFilter, RefusesNullSourceAndWrites) {
    EXPECT_ERROR(TkpReadOnlyFilter(nullptr), syntax::EInvalidStream, "Invalid Stream! Cannot create with null stream");
    pw::MemoryStream memory(std::string_view("x"));
    TkpReadOnlyFilter filter(&memory);
    EXPECT_ERROR(filter.Write("y", 1), syntax::EReadError, "A write-only filter cannot read");
    EXPECT_THROW(filter.Write("y", 1), syntax::TkpException);
}

TEST(ExtMemStream, BigEndianAndPadding) {
    TkpExtMemStream stream;
    // Words and double words are written big-endian: 01 02 then 03 04 05 06, six bytes in all.
    stream.WriteWord(0x0102);
    stream.WriteDWord(0x03040506);
    EXPECT_EQ(stream.Size(), 6);
    // PadTo4 adds zero bytes up to the next multiple of four and records their count in PadCount:
    // 6 becomes 8 with 2, and at 8 nothing is added.
    stream.PadTo4();
    EXPECT_EQ(stream.PadCount, 2);
    EXPECT_EQ(stream.Size(), 8);
    stream.PadTo4();
    EXPECT_EQ(stream.PadCount, 0);
    EXPECT_EQ(stream.Size(), 8);
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadWord(), 0x0102);
    EXPECT_EQ(stream.ReadDWord(), 0x03040506u);
    // After the word and double word the position is 6, so only the two pad bytes are left out of
    // the five asked for.
    EXPECT_EQ(stream.ReadChars(5), std::string(2, '\0'));
    // SkipClamped keeps the position within 0 to Size: -100 from 6 gives 0, and +100 gives 8.
    stream.SkipClamped(-100);
    EXPECT_EQ(stream.Position(), 0);
    stream.SkipClamped(100);
    EXPECT_EQ(stream.Position(), 8);
    // Writing at the end grows the stream: 'A', "BC" and 'D' fill bytes 8 to 11.
    stream.WriteByte('A');
    stream.WriteString("BC");
    const uint8_t more[] = {'D'};
    stream.WriteBytes(more);
    stream.SetPosition(8);
    EXPECT_EQ(stream.ReadChars(10), "ABCD");
    // At the end ReadStreamByte returns kEndOfData.
    EXPECT_EQ(ReadStreamByte(stream), kEndOfData);
    stream.SetPosition(8);
    EXPECT_EQ(ReadStreamByte(stream), 'A');
}

}  // namespace
}  // namespace kp
