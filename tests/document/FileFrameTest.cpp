/*
 * Tests the three readers of a file's frame against text held in memory: the header check that
 * yields a version, the search for the last startxref offset, and the reading of the trailer
 * dictionary. Each helper wraps its text in a memory stream and a stream reader, calls one reader
 * and returns its result, so any exception reaches EXPECT_ERROR unchanged.
 */
#include "engine/document/FileFrame.h"

#include <gtest/gtest.h>

#include "engine/document/DocumentErrors.h"
#include "support/ErrorMatchers.h"

namespace kp {
namespace {

using namespace document;

// Members are built in declaration order, so source must stay above reader: the reader gets the
// stream's address in its constructor, and swapping the two would hand it a stream not yet built.
struct Frame {
    explicit Frame(std::string_view text) : source(text), reader(101, &source) {}
    pw::MemoryStream source;
    TkpPDFStreamReader reader;
};

// Each helper owns its Frame for the length of one call, so what it returns must not depend on the
// stream; the header comes back as a plain version value.
TkpPDFVersion Header(std::string_view text) {
    Frame frame(text);
    return ReadHeader(frame.reader);
}
int32_t StartXRef(std::string_view text) {
    Frame frame(text);
    return FindStartXRef(frame.reader);
}
std::unique_ptr<TkpPDFDictObject> Trailer(std::string_view text) {
    Frame frame(text);
    return ReadTrailer(frame.reader);
}

// By default only "%PDF-1." with a digit up to 6 passes. The message quotes what was read, e.g.
// "%PDF-1.9x" or "\x0a%PDF-1" with the newline escaped. A non-digit, or nothing, after "1." fails
// as a number conversion rather than as a header error.
TEST(FileFrame, Header) {
    EXPECT_EQ(Header("%PDF-1.4\n"), pvPDF14);
    EXPECT_EQ(Header("%PDF-1.0"), pvPDF10);
    EXPECT_EQ(Header("%PDF-1.6abc\n"), pvPDF16) << "nothing after the digit is looked at";
    EXPECT_ERROR(Header("%PDF-1.7\n"), EUnsupportedVersion, "Unsupported PDF Version (%PDF-1.7)");
    EXPECT_ERROR(Header("%PDF-1.9x y"), EUnsupportedVersion, "Unsupported PDF Version (%PDF-1.9x)");
    EXPECT_ERROR(Header("\n%PDF-1.4\n"), EInvalidHeader, "Invalid PDF Header (\\x0a%PDF-1)");
    EXPECT_ERROR(Header("%PDF-2.0\n"), EInvalidHeader, "Invalid PDF Header (%PDF-2.)");
    EXPECT_ERROR(Header("oops\n"), EInvalidHeader, "Invalid PDF Header (oops)");
    EXPECT_ERROR(Header(""), EInvalidHeader, "Invalid PDF Header ()");
    EXPECT_ERROR(Header("%PDF-1.x"), pw::EConvertError, "'x' is not a valid integer value");
    EXPECT_ERROR(Header("%PDF-1."), pw::EConvertError, "'' is not a valid integer value");
}

// Newer headers load, on request only, as the newest version known; what is not a PDF header stays refused.
TEST(FileFrame, NewerHeadersOnRequest) {
    // Passing true maps every later 1.x and every 2.x header to pvPDF16, while known versions such
    // as 1.3 keep their own value; 3.x and a leading newline are still invalid headers.
    const auto accepting = [](std::string_view text) {
        Frame frame(text);
        return ReadHeader(frame.reader, true);
    };
    for (const char* header : {"%PDF-1.7\n", "%PDF-1.9x y", "%PDF-2.0\n", "%PDF-2.7"}) {
        SCOPED_TRACE(header);
        EXPECT_EQ(accepting(header), pvPDF16);
    }
    EXPECT_EQ(accepting("%PDF-1.3\n"), pvPDF13) << "known versions keep their value";
    // By default major version 2 is no PDF header at all.
    EXPECT_ERROR(Header("%PDF-2.0\n"), EInvalidHeader, "Invalid PDF Header (%PDF-2.)");
    EXPECT_ERROR(accepting("%PDF-3.0\n"), EInvalidHeader, "Invalid PDF Header (%PDF-3.)");
    EXPECT_ERROR(accepting("\n%PDF-1.7\n"), EInvalidHeader, "Invalid PDF Header (\\x0a%PDF-1)");
    EXPECT_ERROR(accepting("%PDF-2.x"), pw::EConvertError, "'x' is not a valid integer value");
}

// The last "startxref" in the text wins, in either letter case, and only as a whole word:
// "startxrefs" and "xstartxref" do not count. White space, CR LF and tabs included, may stand
// before the digits, and the number ends where "%%EOF" begins.
TEST(FileFrame, StartXRefIsTheLastWholeWord) {
    struct Case { const char* tail; int32_t offset; };
    const Case cases[] = {
        {"startxref\n100\n%%EOF\nstartxref\n200\n%%EOF\n", 200},
        {"STARTXREF 42", 42},
        {"startxref\n7\nstartxrefs 9", 7},              // a longer word is not a match
        {"startxref(\n5\nstartxref\n6\n%%EOF", 6},
        {"startxref\r\n  \t12345%%EOF", 12345},
    };
    for (const auto& c : cases) EXPECT_EQ(StartXRef(std::string("%PDF-1.4\n") + c.tail), c.offset) << c.tail;
    // A missing keyword, a keyword with no number after it, or a number too large for int32_t such
    // as 99999999999 all give the same offset error.
    for (const char* bad : {"%PDF-1.4 no keyword", "%PDF-1.4 startxref\n%%EOF", "startxref 99999999999", "xstartxref 5"}) {
        EXPECT_ERROR(StartXRef(bad), EOffsetError, "Error reading document. Unable to read offset");
    }
}

// Rows of a cross-reference subsection ahead of the keyword are passed over, so the first case
// yields the two-entry dictionary. Text without a "trailer" keyword gives ETrailerError, but an
// array or nothing after the keyword raises the cast error, so the value after the keyword is cast
// to a dictionary as it stands.
TEST(FileFrame, Trailer) {
    EXPECT_EQ(Trailer("0 1\n0000000000 65535 f\r\ntrailer\n<< /Size 1 /Root 1 0 R >>")->Count(), 2);
    EXPECT_ERROR(Trailer("xref 0 0 tree"), ETrailerError, "Error reading PDF trailer");
    EXPECT_ERROR(Trailer("0 0"), ETrailerError, "Error reading PDF trailer");
    EXPECT_THROW(Trailer("trailer [1 2]"), pw::EInvalidCast);
    EXPECT_THROW(Trailer("trailer"), pw::EInvalidCast);
}

}  // namespace
}  // namespace kp
