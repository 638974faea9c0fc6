// Real files of several producers: they load with the right page counts and sizes, and damaged ones fail
// with the exact message of their fault.
#include <gtest/gtest.h>

#include "DocumentFixture.h"

namespace kp {
namespace {

using test::Fixture;

// Every page of each file must match the same width and height, to within 1e-6 points.
TEST(RealFiles, LoadWithPageCountsAndSizes) {
    struct Case { const char* file; int pages; double width; double height; };
    const Case cases[] = {
        {"document/cairo-text-14.pdf", 2, 595, 842},
        {"document/inc-classic-2updates.pdf", 2, 595.2756, 841.8898},
        {"document/rl-canvas-winansi.pdf", 3, 595.2756, 841.8898},
        {"document/lo-calc-sheet.pdf", 3, 595.303937007874, 841.889763779528},
        {"document/lo-writer-trivial.pdf", 1, 595.303937007874, 841.889763779528},
        {"document/bad-token-startxref.pdf", 1, 612, 792},
    };
    for (const Case& c : cases) {
        TkpCustomPDFDocument doc;
        // LoadFromFile gets a fixture path. Any throw fails the case and names the file.
        ASSERT_NO_THROW(doc.LoadFromFile(Fixture(c.file))) << c.file;
        EXPECT_EQ(doc.PageCount(), c.pages) << c.file;
        for (int page = 1; page <= doc.PageCount(); ++page) {
            double width = 0, height = 0;
            doc.GetPageSize(page, muPoints, width, height);
            EXPECT_NEAR(width, c.width, 1e-6) << c.file << " page " << page;
            EXPECT_NEAR(height, c.height, 1e-6) << c.file << " page " << page;
        }
    }
}

// test::LoadInternals is used here because it exposes Reader(), which is checked after each
// failure.
TEST(RealFiles, DamagedFilesFailWithTheirMessage) {
    struct Case { const char* file; const char* message; };
    const Case cases[] = {
        {"document/bad1.pdf", "Invalid PDF Header (oops)"},
        {"document/bad2.pdf", "Error reading document. Unable to read offset"},
        {"document/bad7.pdf", "The document is damaged: a dictionary was expected where an integer was found"},
        {"document/bad11.pdf", "The document is damaged: an integer was expected where an array was found"},
        {"document/bad23.pdf", "Unexpected PDF object encountered"},
        {"document/append-xref-loop.pdf", "Error reading cross-referenece table"},
        // The second entry is 21 bytes long: its offset field " 000000000" still converts (leading blanks
        // are skipped), and the generation field "9 0000" is where the misreading shows.
        {"document/xref-errors.pdf", "'9 0000' is not a valid integer value"},
        {"document/obj0.pdf", "The document is damaged: an object header was expected where an integer was found"},
        {"document/pages-loop.pdf", "The page tree refers to itself at object 2 0"},
        {"document/no-pages-types.pdf", "The page tree is damaged: object 2 0 is neither a page nor a node of pages"},
    };
    // Every file must throw. A load that succeeds is recorded as a failure, and the exception's
    // text must match exactly.
    for (const Case& c : cases) {
        test::LoadInternals doc;
        try {
            doc.LoadFromFile(Fixture(c.file));
            ADD_FAILURE() << c.file << " loaded";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.file;
        }
        // Even after a failed load, the document holds no reader.
        EXPECT_EQ(doc.Reader(), nullptr);
    }
}

}  // namespace
}  // namespace kp
