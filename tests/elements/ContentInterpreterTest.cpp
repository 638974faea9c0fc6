/*
 * Runs the content interpreter over hand-written content on a one-page document and checks the
 * text, image and shape elements it places. The Interpreting fixture loads a page with four fonts,
 * installs a measurer that gives every byte 7 pixels and wraps InterpretContent. Run and Texts
 * read the resulting element list, and Describe prints a whole list so two contents can be
 * compared as drawn pages. Positions come in pixels at 4/3 per point, with y measured from the
 * page top. Later tests build their own documents for joined content streams, resources of the
 * wrong kind, a second sink on ContentScan and the first runs of real files.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <typeinfo>

#include "engine/elements/ContentInterpreter.h"
#include "engine/elements/ContentScan.h"
#include "engine/elements/InterpreterPageView.h"
#include "engine/elements/TextRunEmitter.h"
#include "engine/elements/ExProPDFDocument.h"
#include "engine/syntax/SyntaxErrors.h"
#include "platform/Exception.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

// Every byte of every font measures 7 pixels: positions of continued runs are easy to work out.
const pw::FixedAdvanceMeasurer kSevenPixels(7);

// A US Letter page (792 points high) with a Helvetica font F1, a Type0 font F2 without ToUnicode, a MacRoman
// font F3 and a bold Times New Roman font F4. Content given to Interpret is interpreted as this page's content.
class Interpreting : public ::testing::Test {
protected:
    // The four font resources are a simple encoding, a two-byte Identity-H font with no Unicode
    // mapping, MacRoman, and a bold face given by a PostScript name.
    void SetUp() override {
        auto pdf = test::PdfBuilder::OnePage(
            "/MediaBox [0 0 612 792] /Rotate 90.5 /Resources << /Font << "
            "/F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> "
            "/F2 << /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Arial /Encoding /Identity-H >> "
            "/F3 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /MacRomanEncoding >> "
            "/F4 << /Type /Font /Subtype /Type1 /BaseFont /TimesNewRomanPS-BoldMT >> "
            ">> >>");
        document_.LoadFromMemory(pdf.Build());
        // Interpret passes document_.TextMeasurer() on, so this fixed measurer sets the widths
        // from which every continued-run position below is derived.
        document_.SetTextMeasurer(&kSevenPixels);
    }

    // kinds default to text only and unit to pixels. Each call builds a fresh list, so results of
    // separate calls never mix.
    TkpPDFPageElementList Interpret(const std::string& content, TkpPageElementKinds kinds = pekText,
                                    TkpMeasurementUnit unit = muPixels) {
        TkpPDFPageElementList list;
        InterpretContent(Page(document_.Loaded(), 1), kinds, unit, content, list, document_.TextMeasurer());
        return list;
    }

    // Throws rather than returning null, so a test that expected text but got another element
    // fails at that point instead of dereferencing null.
    static const TkpPDFTextElement& Run(const TkpPDFPageElementList& list, int32_t index) {
        const auto* run = ElementAs<TkpPDFTextElement>(list.Items(index));
        if (run == nullptr) throw std::runtime_error("not a text element");
        return *run;
    }

    // Elements that are not text are skipped, so texts can be compared even where images or shapes
    // come between them.
    static std::vector<std::string> Texts(const TkpPDFPageElementList& list) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < list.Count(); ++i) {
            if (const auto* run = ElementAs<TkpPDFTextElement>(list.Items(i))) texts.push_back(run->Text);
        }
        return texts;
    }

    TkpPDFDocument document_;
};

TEST_F(Interpreting, OneRunAtItsPosition) {
    const TkpPDFPageElementList list = Interpret("BT /F1 12 Tf 72 700 Td (Hello) Tj ET");
    ASSERT_EQ(list.Count(), 1);
    const TkpPDFTextElement& run = Run(list, 0);
    EXPECT_EQ(run.Text, "Hello");
    EXPECT_EQ(run.CharCount, 5);
    // 72 points at 4/3 pixels per point are 96 pixels.
    EXPECT_DOUBLE_EQ(run.X, 96);
    // (792 - 700) × 4/3 is about 122.67 pixels from the top, and 16 pixels are the 12-point size
    // at 4/3.
    EXPECT_DOUBLE_EQ(run.Y, (792.0 - 700) * 4 / 3 - 16) << "one font size above the baseline";
    // Helvetica is shown with the face Arial, while FontName keeps the resource name F1.
    EXPECT_EQ(run.Font.Name(), "Arial");
    EXPECT_EQ(run.Font.Size(), 12);
    EXPECT_EQ(run.FontName, "F1");
    EXPECT_EQ(run.PageNumber, 1);
    EXPECT_FALSE(run.InArray);

    const TkpPDFPageElementList points = Interpret("BT /F1 12 Tf 72 700 Td (Hello) Tj ET", pekText, muPoints);
    EXPECT_DOUBLE_EQ(Run(points, 0).X, 72);
    // In points, Y is 92 from the top, less the 16-pixel height converted back to 12 points.
    EXPECT_DOUBLE_EQ(Run(points, 0).Y, 92 - 12) << "the pixel height converted to points before it is added";
}

TEST_F(Interpreting, ContinuedRunsStartAfterTheMeasuredPreviousRun) {
    const TkpPDFPageElementList list = Interpret("BT /F1 12 Tf 2 Tc 72 700 Td (Hello) Tj (World) Tj ET");
    ASSERT_EQ(list.Count(), 2);
    // 5 bytes of 7 pixels are 26.25 points; Tc is added once per run.
    EXPECT_DOUBLE_EQ(Run(list, 1).X, (72 + 26.25 + 2) * 4 / 3);
    EXPECT_DOUBLE_EQ(Run(list, 1).Y, Run(list, 0).Y);
    // CharSpacing is reported in the output unit: 2 points become about 2.67 pixels.
    EXPECT_DOUBLE_EQ(Run(list, 1).CharSpacing, 2.0 * 4 / 3);
}

// Each row gives content, the texts of its runs in order, and a reason. The rows cover string
// syntax, show operators written without blanks, array members that are not strings, and tokens
// such as << and dash arrays that must not be read as text.
TEST_F(Interpreting, StringsAndArrays) {
    struct Row {
        std::string content;
        std::vector<std::string> texts;
        const char* why;
    } rows[] = {
        {"(a(b)c) Tj", {"a(b)c"}, "nested parentheses are kept"},
        {"(\\101\\n\\(x) Tj", {"An(x"}, "an octal escape, an escaped letter, an escaped parenthesis"},
        {"(\\1) Tj (\\12a) Tj", {"\x01", "\na"}, "short octal escapes take the digits present"},
        {"(A\\\nB\\\r\nC\\\rD) Tj", {"ABCD"}, "a backslash before a line end continues the line"},
        {"<48656C6C6F> Tj", {"Hello"}, "a hexadecimal string"},
        {"(Hello)Tj [(A)]TJ <41>Tj", {"Hello", "A", "A"}, "show operators right after their operand"},
        {"/F1 18 Tf<0102>Tj /F1 8 Tf[<41>-2<42>]TJ", {"\x01\x02", "AB"}, "no blank before strings and arrays"},
        {"[(A)]TJ/F1 9 Tf [(B)]TJ[(C)]TJ(D)Tj<45>Tj (F)'(G)Tjx", {"A", "B", "C", "D", "E", "F"},
         "no blank after a show operator before the next token; a regular character still joins it"},
        {"/F1 9 Tf [(A) (B)] TJ [(C) -250\n(D)] TJ [(E) <46> () G) (H)] TJ", {"AB", "CD", "EFH"},
         "anything between literal members is a number or nothing"},
        {"/F2 9 Tf [<>-277(martin-)1(text)] TJ", {"martin-text"}, "literal members of a hexadecimal array"},
        {"/Span << /ActualText <FEFF0020> (x) >> BDC (A) Tj EMC", {"A"}, "a property list is passed over"},
        {"[ 3 2 ] 0 d (A) Tj", {"A"}, "a dash array holds no strings"},
        {"[<0041><<] TJ [<0042>x<<y] TJ", {"A", "B"}, "a \"<<\" between hexadecimal strings is passed over"},
        {"(A) ' 1 2 (B) \"", {"A", "B"}, "' and \" show their strings"},
        {"(A) (B) Tj", {"B"}, "a literal string empties the buffer"},
        {"<41> <42> Tj", {"AB"}, "a hexadecimal string does not"},
    };
    for (const Row& row : rows) EXPECT_EQ(Texts(Interpret(row.content)), row.texts) << row.why;
}

// Adjustments hold one value per string member: the number that follows it, or 0. [(A) -250 (BC)]
// therefore gives -250 and then 0.
TEST_F(Interpreting, ArrayAdjustmentsAndCounts) {
    const TkpPDFPageElementList list = Interpret("[(A) -250 (BC)] TJ /F2 10 Tf [<00480065>] TJ [<0041> 3 <00420043>] TJ");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(Run(list, 0).Text, "ABC");
    EXPECT_EQ(Run(list, 0).CharCount, 3);
    EXPECT_TRUE(Run(list, 0).InArray);
    EXPECT_EQ(Run(list, 0).Adjustments, (std::vector<double>{-250, 0}));
    EXPECT_EQ(Run(list, 1).Text, "He") << "two-byte codes of a Type0 font";
    EXPECT_EQ(Run(list, 1).CharCount, 1) << "the count of a hexadecimal array starts at 1";
    EXPECT_EQ(Run(list, 2).Text, "ABC");
    EXPECT_EQ(Run(list, 2).CharCount, 4) << "1, the gap, and the codes after it";
}

TEST_F(Interpreting, EncodingsAndFonts) {
    // The byte D5 is shown under F3 and then under F2, to see which encoding each picks. F9 is not
    // among the page's fonts.
    const TkpPDFPageElementList list = Interpret("/F3 10 Tf (\xD5) Tj /F2 10 Tf (\xD5) Tj /F4 10 Tf (x) Tj /F9 7 Tf (y) Tj");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(Run(list, 0).Text, "\x92") << "MacRoman quoteright";
    EXPECT_EQ(Run(list, 1).Text, "\x92") << "Identity-H keeps the encoding of the font before";
    EXPECT_EQ(Run(list, 2).Font.Name(), "Times New Roman");
    EXPECT_EQ(Run(list, 2).Font.Style(), pw::fsBold);
    EXPECT_EQ(Run(list, 3).Font.Name(), "Tahoma") << "a font the page lacks keeps the default face";
    EXPECT_EQ(Run(list, 3).Font.Size(), 7);
}

TEST_F(Interpreting, PositioningAndMatrices) {
    // Eight runs: three moved by leading, one under a flipped matrix, three under rotating or
    // skewed text matrices, and one after a marked-content tag named /TD. The surplus Q operators
    // find no saved state.
    const TkpPDFPageElementList list = Interpret(
        "BT 14 TL 72 700 Td (A) Tj T* (B) Tj (C) ' ET "
        "q 1 0 0 -1 0 792 cm BT 10 20 Td (D) Tj ET Q "
        "BT 0 1 -1 0 300 400 Tm (E) Tj 0.866 0.5 -0.5 0.866 0 0 Tm (F) Tj 0 1 1 1 5 5 Tm (G) Tj ET Q Q "
        "BT /TD BMC 50 50 Td (H) Tj EMC ET");
    ASSERT_EQ(list.Count(), 8);
    // Y grows downward, so moving down by 14 points of leading adds about 18.67 pixels.
    EXPECT_NEAR(Run(list, 1).Y - Run(list, 0).Y, 14.0 * 4 / 3, 1e-9) << "T* moves down by the leading";
    EXPECT_NEAR(Run(list, 2).Y - Run(list, 1).Y, 14.0 * 4 / 3, 1e-9) << "' moves like T*";
    EXPECT_DOUBLE_EQ(Run(list, 2).X, 96) << "' starts at the line start";
    EXPECT_DOUBLE_EQ(Run(list, 3).Height, -1) << "a flipped transformation";
    // The cm flips y and lifts the origin to 792, so Td 20 lands at 772 in page space. (792 - 772)
    // × 4/3 is about 26.67 pixels, less the run's font height.
    EXPECT_DOUBLE_EQ(Run(list, 3).Y, (792.0 - (792 - 20)) * 4 / 3 - 11);
    // The matrix 0 1 -1 0 is a quarter turn: angle 90, and the horizontal scale stays 1.
    EXPECT_EQ(Run(list, 4).TextAngle, 90);
    EXPECT_EQ(Run(list, 4).HScale, 1);
    // 0.866 and 0.5 are the cosine and sine of 30 degrees.
    EXPECT_EQ(Run(list, 5).TextAngle, 30);
    EXPECT_EQ(Run(list, 6).TextAngle, 30) << "A = 0 with a skew keeps the angle";
    EXPECT_DOUBLE_EQ(Run(list, 7).X, 50.0 * 4 / 3) << "the tag /TD is no move; Q without q changed nothing";
}

TEST_F(Interpreting, JoinedStreamsReadAsEtbtEndNothing) {
    // The token ETBT comes from streams joined without a blank. It changes nothing, so the 3 Tr
    // set just before it still holds for C.
    const TkpPDFPageElementList list = Interpret("BT 3 Tr (A) Tj ET BT (B) Tj ET 3 Tr ETBT (C) Tj");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(Run(list, 0).RenderMode, 3);
    EXPECT_EQ(Run(list, 1).RenderMode, 0) << "ET resets the render mode";
    EXPECT_EQ(Run(list, 2).RenderMode, 3) << "ETBT is neither ET nor BT";
}

// Everything the interpreter placed, one line per element: runs with their font, colour and spacing, shapes
// with their paint. Two contents that give the same description drew the same page.
std::string Describe(const TkpPDFPageElementList& list) {
    std::ostringstream out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TkpPDFPageElement* element = list.Items(i);
        // typeid on the dereferenced element names its dynamic type, so a text run and a shape at
        // the same place describe differently.
        out << typeid(*element).name() << " " << element->X << "," << element->Y << " " << element->Width << "x"
            << element->Height;
        if (const auto* run = ElementAs<TkpPDFTextElement>(element)) {
            out << " '" << run->Text << "' " << run->FontName << " " << run->Font.Name() << " " << run->Font.Size()
                << " colour " << run->Color << " mode " << run->RenderMode << " tc " << run->CharSpacing << " tw "
                << run->WordSpacing << " angle " << run->TextAngle;
        }
        // dynamic_cast also matches classes derived from TkpPDFPatternElement, so every shape
        // prints its fill, stroke and width.
        if (const auto* shape = dynamic_cast<const TkpPDFPatternElement*>(element)) {
            out << " fill " << shape->FillColor << " stroke " << shape->StrokeColor << " width " << shape->LineWidth;
        }
        out << "\n";
    }
    return out.str();
}

TEST_F(Interpreting, AnyWhiteSpaceDelimitsOperands) {
    // Each operator with its operands, the blank between the last operand and the operator (and one between
    // operands) to be replaced by each kind of PDF white space.
    const std::string content =
        "q 1 0 0 1 5 5_cm 0 0_10 10_re 2_w 0_0 1_RG S 0 0 1 0_k BT /F1 24_Tf 1 0 0_1 72 700_Tm 0.5_g "
        "2_Tc 3_Tw 14_TL 1_Tr (A) Tj T* 0_0.5 0_rg 10 -20_Td (B) Tj 5 5_TD (C) Tj ET Q";
    // Replaces every underscore by the given white space. The content holds no other underscore.
    auto with = [&](std::string_view blank) {
        std::string text;
        for (const char c : content) {
            if (c == '_') {
                text += blank;
            } else {
                text += c;
            }
        }
        return text;
    };
    // The single-space version is the reference. Text and path elements are both described, so a
    // changed colour, width or shape counts as a difference.
    const std::string expected = Describe(Interpret(with(" "), pekText | pekPath));
    ASSERT_EQ(Texts(Interpret(with(" "))), (std::vector<std::string>{"A", "B", "C"}));
    // The NUL blank needs an explicit length, since a string_view made from "\0" alone would be
    // empty. " \n " checks a run of several blanks.
    const std::string_view blanks[] = {"\n", "\r", "\r\n", "\t", "\f", std::string_view("\0", 1), " \n "};
    for (const std::string_view blank : blanks) {
        // Only the first byte of each blank is printed, as a number, so a failure shows which kind
        // broke it.
        EXPECT_EQ(Describe(Interpret(with(blank), pekText | pekPath)), expected) << "blank " << static_cast<int>(blank[0]);
    }
}

TEST_F(Interpreting, OperandsThatAreNoNumbersPassTheirOperatorOver) {
    // Each bad operator is put before the run: the page reads as if it were not there.
    const std::string before = "q 1 0 0 1 5 5 cm 2 w 0 0 1 RG BT /F1 24 Tf 1 0 0 1 72 700 Tm 0.5 g 2 Tc 14 TL 1 Tr ";
    const std::string after = "(A) Tj T* (B) Tj ET 0 0 10 10 re S 1 1 m 5 5 l 1 2 3 4 5 6 c 1 2 3 4 v 1 2 3 4 y S Q";
    const std::string expected = Describe(Interpret(before + after, pekText | pekPath));
    // The operands include numbers with two dots, a comma, a letter O for zero, and letters in
    // place of numbers. There are also a fractional render mode, an Tf without a size, and
    // operators with no operands at all.
    const char* bad[] = {
        "1.2.3 0 Td", "0 1,5 Td", "1 0 0 1 7O0 0 Tm", "x 5 TD", "1 0 0 1 x 0 cm", "x Tr", "1.5 Tr", "x TL",
        "1,5 Tc", "x Tw", "/F4 1.2.3 Tf", "/F4 Tf", "x g", "0 x 0 rg", "1 0 x 0 k", "x w", "0 x 0 RG", "Td", "Tm",
        "x 1 m", "5 x l", "1 2 3 4 x 6 c", "1 x 3 4 v", "1 2 x 4 y", "0 0 x 10 re",
    };
    for (const char* operation : bad) {
        EXPECT_EQ(Describe(Interpret(before + operation + " " + after, pekText | pekPath)), expected) << operation;
    }
}

TEST_F(Interpreting, InlineImages) {
    // Flate data of a 2 × 1 picture: the element is there whatever was asked, and the scan goes on after EI.
    const std::string samples("x\x9c" "c`\x00\x01\x00\x00\x06\x00\x01", 11);  // six zero bytes, deflated
    // /F /Fl names Flate; IsFlate below shows it was read that way.
    const std::string flate = "BI /W 2 /H 1 /BPC 8 /CS /RGB /F /Fl ID " + samples + " EI (After) Tj";
    const TkpPDFPageElementList list = Interpret("q 20 0 0 10 100 200 cm " + flate + " Q");
    ASSERT_EQ(list.Count(), 2);
    const auto* image = ElementAs<TkpPDFImageElement>(list.Items(0));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->IsFlate);
    EXPECT_EQ(image->ImageWidth, 2);
    // The cm scales the unit image to 20 by 10 at 100,200. Its top edge is 210 from the bottom, so
    // Y = (792 - 210) × 4/3 = 776 pixels, and the width of 20 points is about 26.67 pixels.
    EXPECT_DOUBLE_EQ(image->X, 100.0 * 4 / 3);
    EXPECT_DOUBLE_EQ(image->Y, (792.0 - (10 + 200)) * 4 / 3);
    EXPECT_DOUBLE_EQ(image->Width, 20.0 * 4 / 3);
    EXPECT_EQ(Run(list, 1).Text, "After");

    struct Row {
        std::string content;
        int images;
        std::vector<std::string> texts;
        const char* why;
    } rows[] = {
        {"BI /W 1 /H 1 /F /LZW ID (x) EI (A) Tj", 0, {"A"}, "other filters: no element, and the data are no text"},
        {"BI /IM true /W 1 /H 1 /F /DCT ID garbage EI (A) Tj", 1, {"A"}, "a JPEG that does not decode still has its element"},
        {"BI /W 100000 /H 100000 /F /Fl ID x EI (A) Tj", 1, {"A"}, "an oversized picture still has its element"},
        {"BI /W 1 /H 1 /F /Fl ID (x", 1, {}, "data running to the end of the content"},
        {"(BI /F /DCT ID x EI ) Tj", 0, {"BI /F /DCT ID x EI "}, "strings are consumed: no image inside them"},
        {"BI\n/W 16 /H 16 /F [/A85 /Fl]\nID\nGar8O~>\nEI\nQ\nBT (Test) Tj ET", 1, {"Test"},
         "a key ending its line does not hide the ID keyword"},
    };
    // Each row counts image elements and collects texts separately. A row can thus show that image
    // data were not read as text and that scanning went on after EI.
    for (const Row& row : rows) {
        const TkpPDFPageElementList elements = Interpret(row.content, pekText);
        int images = 0;
        for (int32_t i = 0; i < elements.Count(); ++i) images += ElementAs<TkpPDFImageElement>(elements.Items(i)) ? 1 : 0;
        EXPECT_EQ(images, row.images) << row.why;
        EXPECT_EQ(Texts(elements), row.texts) << row.why;
    }
}

TEST_F(Interpreting, StringsAreConsumedWhateverIsAsked) {
    // With only images asked for, a string holding BI, ID and EI yields nothing, and the Td after
    // it places nothing either.
    EXPECT_EQ(Interpret("(BI ID x EI ) Tj BT 1 1 Td", pekImage).Count(), 0);
    EXPECT_EQ(Interpret("BT (A) Tj ET", 0).Count(), 0) << "without text nothing is emitted";
}

// Colours, a size and a position of 1e300 must not stop the run; only its text is checked.
TEST_F(Interpreting, ValuesThatOverflowAreBounded) {
    const TkpPDFPageElementList list =
        Interpret("1e300 1e300 1e300 rg 1e300 g 1e300 1e300 1e300 1e300 k BT /F1 1e300 Tf 1e300 0 Td (A) Tj ET");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(Run(list, 0).Text, "A");
}

// Page 1 splits one string across two content streams. Page 2 has no /Contents, and page 3 does
// not exist and raises EListError.
TEST_F(Interpreting, PageElementsOfTheDocument) {
    test::PdfBuilder pdf;
    pdf.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Object(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
    pdf.Object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents [5 0 R 6 0 R] >>");
    pdf.Object(4, "<< /Type /Page /Parent 2 0 R >>");
    pdf.Stream(5, "", "BT 72 700 Td (Hel");
    pdf.Stream(6, "", "lo) Tj ET");
    TkpPDFDocument document;
    document.LoadFromMemory(pdf.Build());
    document.SetTextMeasurer(&kSevenPixels);
    const std::unique_ptr<TkpPDFPageElementList> list = document.GetPageElements(1, pekText, muPixels);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(Run(*list, 0).Text, "Hello") << "the content streams are joined";
    EXPECT_EQ(document.GetPageElements(2, pekText, muPixels)->Count(), 0) << "a page without content";
    EXPECT_THROW(document.GetPageElements(3, pekText, muPixels), pw::EListError);
}

// Resource entries that are null or of another kind count as absent, directly or through a reference: the
// page's fonts, text and elements are read as if the entry were not there.
TEST(InterpretingResources, EntriesThatAreNullOrOfAnotherKindCountAsAbsent) {
    const struct Row {
        const char* page;
        std::vector<std::string> fonts;  // the resource names GetPageFonts lists
        const char* why;
    } rows[] = {
        {"/Resources null", {}, "null resources"},
        {"/Resources 9 0 R", {}, "resources that are a reference to null"},
        {"/Resources [/F1]", {}, "resources of another kind"},
        {"/Resources << /Font 7 >>", {}, "a /Font of another kind"},
        {"/Resources << /Font 9 0 R >>", {}, "a /Font that is a reference to null"},
        {"/Resources << /Font << /F1 8 0 R /F2 null /F3 9 0 R /F4 (a string) /F5 5 0 R >> >>", {"F5"},
         "font entries of other kinds"},
        {"/Resources << /Font << /F5 5 0 R >> /XObject << /Im1 8 0 R /Im2 null /Im3 5 0 R >> >>", {"F5"},
         "XObject entries of other kinds"},
        {"/Resources << /Font << /F5 5 0 R >> /XObject [/Im1] >> /Annots << /Not /AnArray >>", {"F5"},
         "an /XObject and /Annots of other kinds"},
        {"/Resources << /Font << /F5 5 0 R >> /XObject 9 0 R >> /Annots 8 0 R", {"F5"},
         "through references"},
    };
    // Objects 5, 8 and 9 are a real font, an array and null. Each row can point a resource at the
    // wrong kind, directly or through a reference.
    for (const Row& row : rows) {
        auto pdf = test::PdfBuilder::OnePage(std::string("/MediaBox [0 0 612 792] /Contents 4 0 R ") + row.page);
        pdf.Stream(4, "", "BT /F1 12 Tf 72 700 Td (Hi) Tj /F5 12 Tf (There) Tj ET /Im1 Do /Im2 Do /Im3 Do");
        pdf.Object(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
        pdf.Object(8, "[/NotADictionary]");
        pdf.Object(9, "null");
        TkpPDFDocument document;
        document.LoadFromMemory(pdf.Build());
        document.SetTextMeasurer(&kSevenPixels);

        std::vector<std::string> fonts;
        if (const std::unique_ptr<TkpPDFFontList> list = document.GetPageFonts(1)) {
            for (int32_t i = 0; i < list->Count(); ++i) fonts.push_back(list->Items(i)->ResourceName);
        }
        EXPECT_EQ(fonts, row.fonts) << row.why;
        // The text is the same in every row, so a missing or malformed font resource never drops
        // the runs shown with it.
        EXPECT_EQ(document.GetPageText(1).Text(), "\r\nHiThere\r\n") << row.why;
        const auto elements = document.GetPageElements(1, pekText | pekImage | pekField, muPixels);
        // /Im1 to /Im3 Do never yield an image here, even in the rows where /Im3 names a font
        // dictionary.
        ASSERT_EQ(elements->Count(), 2) << row.why << ": the two runs and no image";
        EXPECT_EQ(ElementAs<TkpPDFTextElement>(elements->Items(1))->Text, "There") << row.why;
    }
}

// A sink that keeps what each shown run was, as another consumer of the scan (a glyph recorder) would.
class RunRecorder final : public ContentSink {
public:
    struct Shown {
        std::string text;
        long double x;
        int fontSize;
        size_t adjustments;
        double cy;
    };
    void TextShown(const ShownText& text, const GraphicsState& state) override {
        // Cy is taken from the graphics state at the moment the run is shown. The later check
        // compares 792 - Cy with the element's baseline measured from the top.
        shown.push_back({std::string(text.Text), text.X, text.Font.Size(), text.Adjustments.size(), state.Cy});
    }
    std::vector<Shown> shown;
};

// Both sinks are attached to one ContentScan. For each run, the element list and the recorder must
// agree on text, x, size, number of adjustments and baseline.
TEST_F(Interpreting, ASecondSinkSeesEveryRunTheElementListGets) {
    const Page documentPage(document_.Loaded(), 1);
    InterpreterPageView page(documentPage, document_.TextMeasurer());
    TkpPDFPageElementList list;
    TextRunEmitter elements(list, page, muPoints);
    RunRecorder recorder;
    ContentScan scan(page, pekText, "BT /F1 12 Tf 72 700 Td [(He) -20 (llo)] TJ (World) Tj 14 TL (x) ' ET");
    scan.Attach(elements);
    scan.Attach(recorder);
    scan.Run();

    ASSERT_EQ(list.Count(), 3);
    ASSERT_EQ(recorder.shown.size(), 3u);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TkpPDFTextElement& run = Run(list, i);
        const RunRecorder::Shown& shown = recorder.shown[static_cast<size_t>(i)];
        EXPECT_EQ(shown.text, run.Text);
        EXPECT_DOUBLE_EQ(static_cast<double>(shown.x), run.X);
        EXPECT_EQ(shown.fontSize, run.Font.Size());
        EXPECT_EQ(shown.adjustments, run.Adjustments.size());
        // The list is in points, so the element's Y less its pixel font height × 0.75 is the
        // baseline measured from the top. It must equal 792 - Cy.
        EXPECT_DOUBLE_EQ(792 - shown.cy, run.Y - run.Font.Height() * 0.75);
    }
    // 5 bytes × 7 pixels × 0.75 are 26.25 points past 72. The -20 inside the array does not move
    // the run that follows.
    EXPECT_DOUBLE_EQ(static_cast<double>(recorder.shown[1].x), 72 + 5 * 7 * 0.75) << "continues the array's run";
    EXPECT_DOUBLE_EQ(recorder.shown[2].cy, 700 - 14) << "' moved to the next line before the run was shown";
}

}  // namespace
}  // namespace kp

namespace kp {
namespace {

// The first runs of real pages, with their left edges and baselines as pdftotext -bbox places the words
// (left edge in points × 4/3; baseline from the page top, read off the content's own Td or Tm).
TEST(InterpretingRealPages, FirstRunsWhereOtherToolsPutThem) {
    // Baselines written as a difference are the page height, 841.89 points, less the y of the
    // content's Td or Tm.
    struct Row {
        const char* file;
        std::string text;
        double xPoints, baselinePoints;
    } rows[] = {
        {"document/cairo-text-14.pdf", "Cairo sheet 12, page 1", 60, 70},
        {"text/rl-canvas-winansi.pdf", "Closing remarks \x97 page 1", 72, 72},
        {"text/gs-groff-ms-twocol.pdf", "Report 1 on Open questions", 216.66, 123.11},
        {"text/lo-writer-pdf15.pdf", "Introduction - internal report 5", 433.8, 841.89 - 798.389},
        {"document/pdflatex-objstm-15.pdf", "Fieldreport16", 244.976, 841.89 - 664.286},
    };
    for (const Row& row : rows) {
        TkpPDFDocument document;
        // The path is built from the PAGEWREN_FIXTURES macro rather than with test::Fixture.
        document.LoadFromFile(std::string(PAGEWREN_FIXTURES) + "/" + row.file);
        document.SetTextMeasurer(&kSevenPixels);
        const std::unique_ptr<TkpPDFPageElementList> list = document.GetPageElements(1, pekText, muPixels);
        ASSERT_GT(list->Count(), 0) << row.file;
        const auto& run = *ElementAs<TkpPDFTextElement>(list->Items(0));
        EXPECT_EQ(run.Text, row.text) << row.file;
        // The left edge may be off by 0.01 pixel and the baseline by 0.05. Y less the font height
        // is the baseline from the top in pixels.
        EXPECT_NEAR(run.X, row.xPoints * 4 / 3, 0.01) << row.file;
        EXPECT_NEAR(run.Y - run.Font.Height(), row.baselinePoints * 4 / 3, 0.05) << row.file;
    }
}

}  // namespace
}  // namespace kp
