/*
 * These tests check how a font's /BaseFont name is split into a family, bold, italic and subset
 * flags, and how GetPageFonts turns a page's /Font resource dictionary into one record per font
 * dictionary. A fixed table of names checks the name splitting. A built three-page document checks
 * that direct, indirect, null and wrongly typed entries are read or left at their defaults.
 * Producer files compare each font's family, subtype, embedding level and style flags with a
 * hand-written list. The page-level tests load a document first and then ask GetPageFonts for
 * one-based page numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/text/ExPDFDocument.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

// Each row is one name and the split it must give. For example "/ArialBold" has no separator, so
// the "l" before "Bold" is cut along with the style word and the family is "Aria". A name without
// the leading slash is returned unchanged.
TEST(PageFonts, BaseFontNamesLoseSubsetTagAndStyleWords) {
    // Only the family check prints the reason, because the family is where the rows differ most.
    struct Row {
        const char* text;
        const char* family;
        bool bold, italic, subset;
        const char* why;
    } rows[] = {
        {"/ABCDEF+Arial,BoldItalic", "Arial", true, true, true, "tag cut; both styles, family before the comma"},
        {"/Helvetica-Bold", "Helvetica", true, false, false, "the hyphen goes with the style word"},
        {"/Times-Italic", "Times", false, true, false, ""},
        {"/Courier", "Courier", false, false, false, "no style"},
        {"/Arial,Bold", "Arial", true, false, false, ""},
        {"/ArialMT", "ArialMT", false, false, false, "no style word"},
        {"/AAAAAA+Arial-ItalicMT", "Arial", false, true, true, ""},
        {"/ArialBold", "Aria", true, false, false, "no separator: the character before the word goes with it"},
        {"/Bold", "", true, false, false, "nothing before the style word"},
        {"/Italic-Sans", "", false, true, false, "the style word at the start"},
        // Names whose style words left no family: the family is cut at the first "," or "-" before them.
        {"/Times-BoldItalic", "Times", true, true, false, "both styles without a comma"},
        {"/TimesNewRomanPS-BoldItalicMT", "TimesNewRomanPS", true, true, false, ""},
        {"/Arial-BoldItalicMT", "Arial", true, true, false, ""},
        {"/Arial-bold", "Arial", true, false, false, "the style word in another letter case"},
        {"/XYZ+Foo-BOLD", "Foo", true, false, true, ""},
        {"/BoldItalic", "", true, true, false, "no separator before the style words"},
        {"Courier-Oblique", "Courier-Oblique", false, false, false, "no slash: nothing dropped"},
    };
    // Each row gets four separate expectations, so one bad name reports every field that differs.
    for (const Row& row : rows) {
        const BaseFontName name = CleanBaseFontName(row.text);
        EXPECT_EQ(name.Family, row.family) << row.text << ": " << row.why;
        EXPECT_EQ(name.Bold, row.bold) << row.text;
        EXPECT_EQ(name.Italic, row.italic) << row.text;
        EXPECT_EQ(name.Subset, row.subset) << row.text;
    }
}

// Page 1 carries the fonts under test; page 2 has resources without /Font; page 3 no resources at all.
std::string FontFile() {
    // Object 3 is page 1 with its font table in object 10. Objects 4 and 5 are pages 2 and 3,
    // which give no font list.
    test::PdfBuilder pdf;
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Object(2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>");
    pdf.Object(3, "<< /Type /Page /Parent 2 0 R /Resources << /Font 10 0 R >> >>");
    pdf.Object(4, "<< /Type /Page /Parent 2 0 R /Resources << /ProcSet [/PDF] >> >>");
    pdf.Object(5, "<< /Type /Page /Parent 2 0 R >>");
    // There are six entries. /Null and /Gone, whose object 99 is null, give no record, so four
    // remain in key order: F1, F2, F3, F4. F4 is written inline, with a real /FirstChar and a null
    // /FontDescriptor.
    pdf.Object(10, "<< /F1 11 0 R /F2 12 0 R /Null null /F3 13 0 R /Gone 99 0 R /F4 << /Subtype /Type1 "
                   "/BaseFont /Helvetica-Bold /FirstChar 0.0 /FontDescriptor null >> >>");
    // The width 355.5 must come back rounded to 356. The subset tag together with the descriptor's
    // /FontFile2 gives Embedding 2.
    pdf.Object(11, "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Arial,BoldItalic /FirstChar 32 "
                   "/LastChar 34 /Widths [278 355.5 556] /FontDescriptor 14 0 R >>");
    // Every field is a reference to a separate object, so each must be followed. The inline
    // descriptor has a font file but the name has no subset tag, so Embedding is 1.
    pdf.Object(12, "<< /Type /Font /Subtype 16 0 R /BaseFont 17 0 R /FirstChar 15 0 R /Widths 18 0 R "
                   "/FontDescriptor << /FontFile 19 0 R >> >>");
    // The /BaseFont is an array, not a name, so the record keeps the resource key "F3" as its
    // BaseFont.
    pdf.Object(13, "<< /Type /Font /Subtype /Type0 /BaseFont [/NotAName] >>");
    pdf.Object(14, "<< /Type /FontDescriptor /FontFile2 19 0 R >>");
    pdf.Object(15, "40");
    pdf.Object(16, "/Type1");
    pdf.Object(17, "/Arial,Bold");
    pdf.Object(18, "[500 600]");
    pdf.Stream(19, "", "font program");
    pdf.Object(99, "null");
    std::string bytes = pdf.Build();
    return bytes;
}

TEST(PageFonts, RecordsOfEveryFontInDictionaryOrder) {
    TkpExPDFDocument doc;
    doc.LoadFromMemory(FontFile());
    const std::unique_ptr<TkpPDFFontList> fonts = doc.GetPageFonts(1);
    ASSERT_NE(fonts, nullptr);
    // Six entries minus the two that point at null objects leave four records.
    ASSERT_EQ(fonts->Count(), 4) << "the null entry and the entry whose object is null give no record";

    const TkpPDFFontObject& f1 = *fonts->Items(0);
    EXPECT_EQ(f1.ResourceName, "F1");
    EXPECT_EQ(f1.BaseFont, "Arial");
    EXPECT_TRUE(f1.Bold && f1.Italic);
    EXPECT_EQ(f1.Subtype, "/TrueType");
    EXPECT_EQ(f1.FirstChar, 32);
    EXPECT_EQ(f1.LastChar, 34);
    EXPECT_EQ(f1.Widths, (std::vector<int64_t>{278, 356, 556})) << "a real width is rounded";
    EXPECT_EQ(f1.Embedding, 2) << "a font file and a subset tag";
    EXPECT_EQ(f1.PageNo, 1);

    const TkpPDFFontObject& f2 = *fonts->Items(1);
    EXPECT_EQ(f2.Subtype, "/Type1") << "an indirect /Subtype";
    EXPECT_EQ(f2.BaseFont, "Arial") << "an indirect /BaseFont";
    EXPECT_TRUE(f2.Bold);
    EXPECT_FALSE(f2.Italic);
    EXPECT_EQ(f2.FirstChar, 40) << "an indirect /FirstChar";
    // F2 has no /LastChar, so the record holds 255.
    EXPECT_EQ(f2.LastChar, 255);
    EXPECT_EQ(f2.Widths, (std::vector<int64_t>{500, 600})) << "an indirect /Widths";
    EXPECT_EQ(f2.Embedding, 1) << "a font file without a subset tag";

    const TkpPDFFontObject& f3 = *fonts->Items(2);
    EXPECT_EQ(f3.BaseFont, "F3") << "a /BaseFont of another kind leaves the key";
    // With no /Widths the record holds 256 zeros.
    EXPECT_EQ(f3.Widths, std::vector<int64_t>(256, 0)) << "no /Widths";
    EXPECT_EQ(f3.Embedding, 0) << "no descriptor";

    const TkpPDFFontObject& f4 = *fonts->Items(3);
    EXPECT_EQ(f4.BaseFont, "Helvetica");
    EXPECT_EQ(f4.FirstChar, 32) << "a real /FirstChar keeps the default";
    EXPECT_EQ(f4.Embedding, 0) << "a null descriptor counts as absent";
    // Find returns a pointer to the record that is already in the list, not a copy, and returns
    // null for an unknown key.
    EXPECT_EQ(fonts->Find("F4"), &f4);
    EXPECT_EQ(fonts->Find("F9"), nullptr);

    // Every case here returns null instead of raising an error: pages with no font table, page 0,
    // and page 4 of a three-page document.
    EXPECT_EQ(doc.GetPageFonts(2), nullptr) << "resources without /Font";
    EXPECT_EQ(doc.GetPageFonts(3), nullptr) << "no resources";
    EXPECT_EQ(doc.GetPageFonts(0), nullptr);
    EXPECT_EQ(doc.GetPageFonts(4), nullptr);
}

// F1 points at an array and F3 is the integer 7, so neither gives a record.
TEST(PageFonts, FontEntriesOfAnotherKindCountAsAbsent) {
    auto fixed = test::PdfBuilder::OnePage("/Resources << /Font << /F1 4 0 R /F2 5 0 R /F3 7 >> >>");
    fixed.Object(4, "[/NotADictionary]");
    // Every field points at the same array object, so each must fall back to its default instead
    // of failing.
    fixed.Object(5, "<< /Type /Font /Subtype 4 0 R /BaseFont 4 0 R /FirstChar 4 0 R /Widths 6 0 R "
                    "/FontDescriptor 4 0 R >>");
    // The /Widths target is a dictionary, not an array.
    fixed.Object(6, "<< /Not /AnArray >>");
    TkpExPDFDocument doc;
    doc.LoadFromMemory(fixed.Build());
    const std::unique_ptr<TkpPDFFontList> fonts = doc.GetPageFonts(1);
    ASSERT_NE(fonts, nullptr);
    ASSERT_EQ(fonts->Count(), 1) << "only F2 is a font dictionary";
    const TkpPDFFontObject& f2 = *fonts->Items(0);
    EXPECT_EQ(f2.ResourceName, "F2");
    // With no usable subtype, the record's Subtype is the empty string.
    EXPECT_EQ(f2.Subtype, "") << "references to values of other kinds keep the defaults";
    EXPECT_EQ(f2.FirstChar, 32);
    EXPECT_EQ(f2.Embedding, 0);
}

// Real producers' fonts, checked against what pdffonts reports for page 1: names, types and embedding. A Type0
// font's embedding is read from its own /FontDescriptor, which it does not have (its descendant font does).
TEST(PageFonts, RealFilesAgreeWithPdffonts) {
    using Font = std::tuple<std::string, std::string, int, bool, bool>;
    // The fonts field holds the expected records for page 1, in sorted tuple order.
    struct Row {
        const char* file;
        std::vector<Font> fonts;  // family, subtype, embedding, bold, italic; sorted
    } rows[] = {
        {"text/google-docs-type0.pdf",
         {{"", "/Type3", 0, false, false},
          {"", "/Type3", 0, false, false},
          {"Arial", "/Type0", 0, false, true},
          {"Arial", "/Type0", 0, true, false},
          {"ArialMT", "/Type0", 0, false, false}}},
        {"text/lo-writer-pdf15.pdf",
         {{"LiberationSans", "/TrueType", 2, false, false},
          {"LiberationSans", "/TrueType", 2, true, false},
          {"LiberationSerif", "/TrueType", 2, false, false}}},
        {"document/pdflatex-objstm-15.pdf",
         {{"LMRoman10-Regular", "/Type1", 2, false, false},
          {"LMRoman10-Regular", "/Type1", 2, false, false},
          {"LMRoman12", "/Type1", 2, true, false},
          {"LMRoman12-Regular", "/Type1", 2, false, false},
          {"LMRoman17-Regular", "/Type1", 2, false, false}}},
        {"document/cairo-text-14.pdf",
         {{"DejaVuSans", "/TrueType", 2, false, false}, {"DejaVuSerif", "/TrueType", 2, true, false}}},
    };
    for (const Row& row : rows) {
        TkpExPDFDocument doc;
        // PAGEWREN_FIXTURES is the fixture directory given at build time.
        doc.LoadFromFile(std::string(PAGEWREN_FIXTURES) + "/" + row.file);
        const std::unique_ptr<TkpPDFFontList> list = doc.GetPageFonts(1);
        ASSERT_NE(list, nullptr) << row.file;
        std::vector<Font> fonts;
        for (int32_t i = 0; i < list->Count(); ++i) {
            const TkpPDFFontObject& f = *list->Items(i);
            fonts.emplace_back(f.BaseFont, f.Subtype, f.Embedding, f.Bold, f.Italic);
        }
        // Sorting removes the dependence on dictionary order, so the comparison is against a fixed
        // sorted list.
        std::sort(fonts.begin(), fonts.end());
        EXPECT_EQ(fonts, row.fonts) << row.file;
    }
}

}  // namespace
}  // namespace kp
