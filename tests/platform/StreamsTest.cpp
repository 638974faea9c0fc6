/*
 * Checks the memory and file streams: reading, seeking and writing through the shared position,
 * loading a file into memory, and the exceptions raised when a file cannot be opened or written.
 */
#include "platform/Streams.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/Exception.h"

namespace pw {
namespace {

TEST(MemoryStream, ReadSeekWriteAndSize) {
    MemoryStream stream(std::string_view("abcdef"));
    char buf[4] = {};
    EXPECT_EQ(stream.Read(buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "abcd");
    EXPECT_EQ(stream.Position(), 4);
    // Seek returns the new position: 4 - 3 = 1 from the current position, and 6 - 2 = 4 from the
    // end of the six bytes.
    EXPECT_EQ(stream.Seek(-3, SeekOrigin::Current), 1);
    EXPECT_EQ(stream.Seek(-2, SeekOrigin::End), 4);
    EXPECT_EQ(stream.Seek(0, SeekOrigin::Beginning), 0);
    EXPECT_EQ(stream.Seek(-5, SeekOrigin::Beginning), 0) << "a negative position is clamped to the start";
    // Past the end: reads give nothing, a write extends the buffer.
    stream.SetPosition(10);
    EXPECT_EQ(stream.Read(buf, 4), 0);
    EXPECT_EQ(stream.ReadByteInline(), -1);
    // Writing at position 10 of a six-byte buffer grows it to 11 bytes and fills the gap from 6 to
    // 9 with zeros.
    EXPECT_EQ(stream.Write("Z", 1), 1);
    EXPECT_EQ(stream.Size(), 11);
    EXPECT_EQ(stream.Bytes()[10], 'Z');
    EXPECT_EQ(stream.Bytes()[7], 0);
}

TEST(FileStream, ReadsSeeksAndReportsMissingFiles) {
    const auto path = std::filesystem::temp_directory_path() / "pagewren_stream_test.bin";
    {
        FileStream out(path.string(), FileMode::Create);
        EXPECT_EQ(out.Write("0123456789", 10), 10);
    }
    FileStream in(path.string(), FileMode::OpenRead);
    EXPECT_EQ(in.Size(), 10);
    EXPECT_EQ(in.Seek(3, SeekOrigin::Beginning), 3);
    EXPECT_EQ(in.Seek(2, SeekOrigin::Current), 5);
    char buf[8] = {};
    // From position 5 of 10 only five of the eight requested bytes remain, and Read returns that
    // count.
    EXPECT_EQ(in.Read(buf, 8), 5);
    EXPECT_EQ(std::string(buf, 5), "56789");

    MemoryStream memory;
    memory.LoadFromFile(path.string());
    EXPECT_EQ(memory.ToString(), "0123456789");
    std::filesystem::remove(path);

    try {
        FileStream missing("/nonexistent/dir/file.pdf", FileMode::OpenRead);
        FAIL() << "expected EFOpenError";
    } catch (const EFOpenError& e) {
        EXPECT_STREQ(e.what(), "Cannot open file \"/nonexistent/dir/file.pdf\". No such file or directory");
    }
}

TEST(SaveBytesToFile, OverwritesWithTheBytesAsGivenAndReportsShortWrites) {
    // The process id keeps concurrent test runs from sharing one file.
    const auto path = std::filesystem::temp_directory_path() / ("pagewren_save_bytes_" + std::to_string(getpid()) + ".bin");
    SaveBytesToFile(path.string(), "previous content, longer than the new one");
    const std::string bytes("a\0b\r\n\xE9", 6);
    // A shorter content written over a longer one checks truncation, and the NUL, CR LF and high
    // byte check that the bytes are stored untranslated.
    SaveBytesToFile(path.string(), bytes);
    MemoryStream written;
    written.LoadFromFile(path.string());
    EXPECT_EQ(written.ToString(), bytes);
    std::filesystem::remove(path);

    // Every write to /dev/full fails as a full disk does.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    try {
        SaveBytesToFile("/dev/full", "x");
        FAIL() << "expected EWriteError";
    } catch (const EWriteError& e) {
        EXPECT_STREQ(e.what(), "Stream write error");
    }
}

}  // namespace
}  // namespace pw
