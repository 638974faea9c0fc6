#pragma once
// Seekable byte streams: the abstract stream, an in-memory stream and a file stream.
// Positions and sizes are 64-bit. Seeking past the end is allowed; reads there return 0 bytes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exception.h"

namespace pw {

namespace msg {
inline constexpr std::string_view kStreamWriteError = "Stream write error";
}  // namespace msg

// Fewer bytes reached the file than were written to it (a full disk, for instance).
class EWriteError : public Exception {
public:
    EWriteError() : Exception(std::string(msg::kStreamWriteError)) {}
};

enum class SeekOrigin { Beginning, Current, End };

class Stream {
public:
    virtual ~Stream() = default;
    // Reads up to count bytes into buffer; returns the number read (0 at the end).
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    // Writes count bytes; returns the number written.
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    // Moves the position; returns the new position.
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual int64_t Size();

    int64_t Position() { return Seek(0, SeekOrigin::Current); }
    void SetPosition(int64_t position) { Seek(position, SeekOrigin::Beginning); }
    // Copies the whole remaining content of source (from its position) to this stream.
    int64_t CopyFrom(Stream& source);
};

// A growable byte buffer with a position. ReadByteInline and PeekByteInline are not virtual, so the byte
// source reads memory without a call per byte.
class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    explicit MemoryStream(std::string_view bytes) : bytes_(bytes.begin(), bytes.end()) {}

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }

    // Inline byte access for the lexer's hot path; -1 at the end of the data.
    int ReadByteInline() { return pos_ < bytes_.size() ? bytes_[pos_++] : -1; }
    int PeekByteInline() const { return pos_ < bytes_.size() ? bytes_[pos_] : -1; }
    void StepBackInline() { pos_ -= pos_ > 0; }
    uint64_t RawPosition() const { return pos_; }

    const uint8_t* Memory() const { return bytes_.data(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t>& Bytes() { return bytes_; }
    std::string_view View() const {
        return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
    }
    std::string ToString() const { return std::string(View()); }
    void SetSize(int64_t size);
    void Clear() { bytes_.clear(); pos_ = 0; }
    // Replaces the content with the whole file; raises EFOpenError when it cannot be read.
    void LoadFromFile(const std::string& fileName);
    // Replaces the content with everything source holds from its position on, in one allocation.
    void LoadFromStream(Stream& source);

private:
    std::vector<uint8_t> bytes_;
    uint64_t pos_ = 0;
};

enum class FileMode { OpenRead, Create };

// A file on disk. Opened for reading it shares the file with every other reader and writer.
// Each Read is a system call: readers that go byte by byte should load the file into a MemoryStream.
class FileStream final : public Stream {
public:
    FileStream(const std::string& fileName, FileMode mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override;

private:
    int fd_ = -1;
};

// Creates the file, or overwrites it without asking, with bytes exactly as given. A file that cannot be
// created raises EFOpenError, a short write EWriteError.
void SaveBytesToFile(const std::string& fileName, std::string_view bytes);

}  // namespace pw
