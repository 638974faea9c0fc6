/*
 * Byte streams over memory and over POSIX file descriptors behind the common Stream interface,
 * plus a helper that writes a whole buffer to a file. MemoryStream keeps a byte vector and a
 * position that may lie past its end. FileStream owns one descriptor, opened in its constructor
 * and closed in its destructor. Read and Write report byte counts instead of raising, so callers
 * compare them with what they asked for, as SaveBytesToFile does.
 */
#include "platform/Streams.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Exception.h"

namespace pw {

int64_t Stream::Size() {
    // The position is restored after measuring, so Size leaves the stream where it was.
    const int64_t here = Position();
    const int64_t end = Seek(0, SeekOrigin::End);
    Seek(here, SeekOrigin::Beginning);
    return end;
}

int64_t Stream::CopyFrom(Stream& source) {
    uint8_t chunk[65536];
    int64_t total = 0;
    for (;;) {
        const int64_t n = source.Read(chunk, sizeof chunk);
        // The loop ends at the first read of zero or less, which covers both the end of the data
        // and a failed read.
        if (n <= 0) break;
        Write(chunk, n);
        total += n;
    }
    return total;
}

int64_t MemoryStream::Read(void* buffer, int64_t count) {
    // A position past the end, which Seek can leave, reads nothing.
    if (count <= 0 || pos_ >= bytes_.size()) return 0;
    const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(count), bytes_.size() - pos_);
    std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return static_cast<int64_t>(n);
}

int64_t MemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0) return 0;
    const uint64_t end = pos_ + static_cast<uint64_t>(count);
    // Writing beyond the end grows the vector; a gap left by seeking past the end is filled with
    // zero bytes.
    if (end > bytes_.size()) bytes_.resize(end);
    std::memcpy(bytes_.data() + pos_, buffer, static_cast<size_t>(count));
    pos_ = end;
    return count;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = 0;
    if (origin == SeekOrigin::Current) base = static_cast<int64_t>(pos_);
    if (origin == SeekOrigin::End) base = static_cast<int64_t>(bytes_.size());
    int64_t target = 0;
    // Overflow saturates: a huge positive offset parks the position at INT64_MAX and a negative
    // one at 0. Positions before the start clamp to 0.
    if (__builtin_add_overflow(base, offset, &target)) target = offset > 0 ? INT64_MAX : 0;
    if (target < 0) target = 0;
    pos_ = static_cast<uint64_t>(target);
    return target;
}

void MemoryStream::SetSize(int64_t size) {
    bytes_.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
    if (pos_ > bytes_.size()) pos_ = bytes_.size();
}

void MemoryStream::LoadFromFile(const std::string& fileName) {
    FileStream file(fileName, FileMode::OpenRead);
    LoadFromStream(file);
}

void MemoryStream::LoadFromStream(Stream& source) {
    // Copies only from the source's current position to its end, and keeps whatever was read if
    // the source ends early.
    const int64_t size = std::max<int64_t>(source.Size() - source.Position(), 0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    int64_t done = 0;
    while (done < size) {
        const int64_t n = source.Read(bytes.data() + done, size - done);
        if (n <= 0) break;
        done += n;
    }
    bytes.resize(static_cast<size_t>(done));
    bytes_ = std::move(bytes);
    pos_ = 0;
}

FileStream::FileStream(const std::string& fileName, FileMode mode) {
    const int flags = mode == FileMode::Create ? (O_RDWR | O_CREAT | O_TRUNC) : O_RDONLY;
    fd_ = ::open(fileName.c_str(), flags | O_CLOEXEC, 0666);
    if (fd_ < 0) throw EFOpenError(fileName, std::strerror(errno));
    struct stat st {};
    // Opening a directory read-only can succeed, so it is rejected here and the descriptor is
    // closed before raising.
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw EFOpenError(fileName, std::strerror(EISDIR));
    }
}

FileStream::~FileStream() {
    if (fd_ >= 0) ::close(fd_);
}

int64_t FileStream::Read(void* buffer, int64_t count) {
    if (count <= 0) return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, static_cast<size_t>(count));
        if (n >= 0) return n;
        // Any error other than an interruption is reported as 0 bytes, the same as end of file.
        if (errno != EINTR) return 0;
    }
}

int64_t FileStream::Write(const void* buffer, int64_t count) {
    int64_t done = 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    while (done < count) {
        const ssize_t n = ::write(fd_, bytes + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

int64_t FileStream::Seek(int64_t offset, SeekOrigin origin) {
    const int whence = origin == SeekOrigin::Beginning ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    const off_t result = ::lseek(fd_, offset, whence);
    // On failure the position is unchanged, and the current one is returned.
    return result < 0 ? ::lseek(fd_, 0, SEEK_CUR) : result;
}

int64_t FileStream::Size() {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? st.st_size : 0;
}

void SaveBytesToFile(const std::string& fileName, std::string_view bytes) {
    FileStream file(fileName, FileMode::Create);
    const auto size = static_cast<int64_t>(bytes.size());
    if (file.Write(bytes.data(), size) != size) throw EWriteError();
}

}  // namespace pw
