#pragma once
// Writing an output text file so that it is never seen half-written.

#include <string>
#include <string_view>

namespace app {

namespace msg {
inline constexpr std::string_view kOutputIsInput = "The output file %s would replace the document itself";
}  // namespace msg

// Writes bytes, exactly as given, to a temporary file in the target's folder and renames it over fileName once
// complete, so that the target holds either its old content or the whole new one. The new file has the
// permissions a plain create or overwrite would give (an existing file's mode; otherwise 0666 less the umask).
// A target that cannot be opened for writing raises pw::EFOpenError as a plain open would; a folder where no
// temporary file can be made is written in place. A short write, or a failed close, raises pw::EWriteError.
void WriteTextFile(const std::string& fileName, std::string_view bytes);

// The same, for output written piece by piece as it is made: the temporary file is opened at once (raising
// as WriteTextFile does), Write appends, Commit closes and renames it over the target (raising
// pw::EWriteError when a write or the close failed). A writer never committed removes its temporary file.
class TextFileWriter {
public:
    explicit TextFileWriter(const std::string& fileName);
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;
    ~TextFileWriter();

    void Write(std::string_view bytes);
    void Commit();

private:
    void OpenInPlace();

    std::string fileName_;
    std::string temporary_;  // empty when the target is written in place
    int descriptor_ = -1;
    bool failed_ = false;
    bool committed_ = false;
};

// Raises (kOutputIsInput) when output names the same file as input: writing it would destroy the document.
void CheckOutputIsNotInput(const std::string& input, const std::string& output);

}  // namespace app
