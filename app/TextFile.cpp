/*
 * Replaces a text file whole: TextFileWriter makes a temporary file beside the target on
 * construction, Write appends to it, and Commit closes it and renames it over the target, in that
 * order. A failed write or fchmod is only remembered in failed_ and raised by Commit. When no
 * temporary can be made, or the target is not a regular file, the target is truncated and written
 * in place. The destructor removes an uncommitted temporary; CheckOutputIsNotInput compares device
 * and inode.
 */
#include "app/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/Exception.h"
#include "platform/Streams.h"

namespace app {

namespace {

// The process's umask, read without changing it (umask() would change it for every thread for a moment).
mode_t CurrentUmask() {
    // Read once, on the first call, and kept for the life of the process.
    static const mode_t mask = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            // The line holds an octal value: "Umask:\t0022" gives 022; when no such line can be
            // read, 022 is assumed.
            if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        }
        return static_cast<mode_t>(022);
    }();
    return mask;
}

void RaiseOpenError(const std::string& fileName, int error) { throw pw::EFOpenError(fileName, std::strerror(error)); }

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write of 0 bytes with bytes left would loop for ever, so it fails like any error other
        // than EINTR.
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

TextFileWriter::TextFileWriter(const std::string& fileName) : fileName_(fileName) {
    // With umask 022 a new file gets 0644.
    mode_t mode = 0666 & ~CurrentUmask();
    struct stat existing {};
    if (::stat(fileName.c_str(), &existing) == 0) {
        // An existing target must be one a plain overwrite could open (not write-protected, no folder);
        // O_NONBLOCK keeps a named pipe from blocking the probe, and nothing is truncated.
        const int probe = ::open(fileName.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0) RaiseOpenError(fileName, errno);
        ::close(probe);
        // Renaming over a pipe or device would put a plain file in its place, so such a target is
        // written in place.
        if (!S_ISREG(existing.st_mode)) {
            OpenInPlace();
            return;
        }
        // The existing file's permission bits, setuid, setgid and sticky included, carry over to
        // the replacement.
        mode = existing.st_mode & 07777;
    }
    const size_t slash = fileName.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // "out/a.txt" gives "out/.a.txt.XXXXXX": a hidden name in the same folder, so the rename stays
    // within one file system.
    temporary_ = folder + "." + name + ".XXXXXX";
    descriptor_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (descriptor_ < 0) {
        temporary_.clear();
        OpenInPlace();
        return;
    }
    if (::fchmod(descriptor_, mode) != 0) failed_ = true;
}

TextFileWriter::~TextFileWriter() {
    if (descriptor_ >= 0) ::close(descriptor_);
    // Only the temporary is removed; a target written in place keeps whatever was written.
    if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void TextFileWriter::OpenInPlace() {
    descriptor_ = ::open(fileName_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor_ < 0) RaiseOpenError(fileName_, errno);
}

void TextFileWriter::Write(std::string_view bytes) {
    if (!failed_ && !WriteAll(descriptor_, bytes)) failed_ = true;
}

void TextFileWriter::Commit() {
    const bool closed = ::close(descriptor_) == 0;
    // Cleared before any throw so the destructor does not close the descriptor a second time.
    descriptor_ = -1;
    // A failed close is an error too, since a write error can show only when the file is closed.
    if (failed_ || !closed) throw pw::EWriteError();
    if (!temporary_.empty() && ::rename(temporary_.c_str(), fileName_.c_str()) != 0) {
        RaiseOpenError(fileName_, errno);
    }
    committed_ = true;
}

void WriteTextFile(const std::string& fileName, std::string_view bytes) {
    TextFileWriter writer(fileName);
    writer.Write(bytes);
    writer.Commit();
}

void CheckOutputIsNotInput(const std::string& input, const std::string& output) {
    struct stat in {}, out {};
    // When either file cannot be stat'ed, such as an output not yet created, there is nothing to
    // compare.
    if (::stat(input.c_str(), &in) != 0 || ::stat(output.c_str(), &out) != 0) return;
    if (in.st_dev == out.st_dev && in.st_ino == out.st_ino) throw pw::Exception(pw::FillMessage(msg::kOutputIsInput, output));
}

}  // namespace app
