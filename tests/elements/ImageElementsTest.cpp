/*
 * Tests the image path of the element engine from the bottom up: expanding indexed colour tables
 * given as bytes or hexadecimal text, decoding CCITT fax bits into gray pixels, flipping and
 * mirroring bitmaps, and the Picture type, which keeps JPEG bytes until its bitmap is first asked
 * for. The ImageDocument fixture then loads a page whose image XObjects cover each colour mode and
 * filter. It checks what GetImageElement builds for each resource name and how InterpretContent
 * places pictures drawn by Do or given inline. Bits, Hex and Pixels turn readable text into the
 * bytes the decoders take and return.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/elements/ContentInterpreter.h"
#include "engine/elements/ExProPDFDocument.h"
#include "engine/elements/FaxDecoder.h"
#include "engine/elements/ImageElements.h"
#include "engine/elements/ImageSamples.h"
#include "elements/ElementTestSupport.h"
#include "engine/elements/Picture.h"
#include "support/PdfBuilder.h"

namespace kp {
namespace {

using test::Hex;

using ElementListPtr = std::unique_ptr<TkpPDFPageElementList>;


// Copies a bitmap's pixel bytes into a string for comparison with Hex values. The expectations
// below show three bytes per pixel, in blue, green, red order.
std::string Bytes(const pw::Bitmap& bitmap) { return std::string(bitmap.Pixels().begin(), bitmap.Pixels().end()); }

// Reads a binary file from the elements folder under the fixture directory. A missing file fails
// the current test and yields an empty string.
std::string FixtureBytes(const std::string& name) {
    std::ifstream in(std::string(PAGEWREN_FIXTURES) + "/elements/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes from a text of "0" and "1" characters (spaces for reading), the last byte padded with 0 bits.
std::string Bits(std::string_view text) {
    std::string bytes;
    int count = 0;
    unsigned byte = 0;
    for (char c : text) {
        if (c == ' ') continue;
        // Bits enter most significant first, so "1000 11" collects 100011; the padding below then
        // makes the byte 10001100.
        byte = byte << 1 | (c == '1' ? 1u : 0u);
        if (++count == 8) {
            bytes += static_cast<char>(byte);
            count = 0;
            byte = 0;
        }
    }
    // Shifts the leftover bits to the top of the last byte, leaving zeros beneath them.
    if (count > 0) bytes += static_cast<char>(byte << (8 - count));
    return bytes;
}

// Each index byte selects the three table bytes at index × 3, copied as stored: index 01 gives
// 00FF00 and index 00 gives FF0000. Empty indices give empty output.
TEST(ExpandIndexed, StreamTableGivesThreeBytesPerIndex) {
    EXPECT_EQ(ExpandIndexedStream(Hex("01 00 01"), Hex("FF0000 00FF00")), Hex("00FF00 FF0000 00FF00"));
    EXPECT_EQ(ExpandIndexedStream("", Hex("FF0000")), "");
    // An index beyond the table, or into its cut-off last entry, reads 0 for the missing bytes.
    EXPECT_EQ(ExpandIndexedStream(Hex("02 FF"), Hex("FF0000 00FF00")), Hex("000000 000000"));
    EXPECT_EQ(ExpandIndexedStream(Hex("01"), Hex("FF0000 00FF")), Hex("00FF00"));
    EXPECT_EQ(ExpandIndexedStream(Hex("01"), Hex("FF0000 00")), Hex("000000"));
}

// The table is read as six digits per entry after line ends and zero bytes are removed. So
// "ff0000\r\n00ff00\n" becomes twelve digits, and index 1 reads digits 6 to 11.
TEST(ExpandIndexed, HexTableReadsSixDigitsPerIndex) {
    EXPECT_EQ(ExpandIndexedHex(Hex("01 00"), "FF000000FF00"), Hex("00FF00 FF0000")) << "green, then red";
    EXPECT_EQ(ExpandIndexedHex(Hex("01"), "ff0000\r\n00ff00\n"), Hex("00FF00")) << "line ends are removed first";
    EXPECT_EQ(ExpandIndexedHex(Hex("01"), std::string("FF0000\0""00FF00", 13)), Hex("00FF00")) << "zero bytes too";
    EXPECT_EQ(ExpandIndexedHex(Hex("05"), "FF000000FF00"), Hex("000000")) << "beyond the table";
    EXPECT_EQ(ExpandIndexedHex(Hex("00"), "FFxx00"), Hex("FF0000")) << "a pair that is no hexadecimal number";
    EXPECT_EQ(ExpandIndexedHex(Hex("01"), "FF000000F"), Hex("000000")) << "a cut-off pair";
}

// One decoding case: the input in Bits notation, the picture's width and height, and the expected
// pixels, one character each.
struct FaxCase {
    const char* name;
    std::string bits;
    int32_t width;
    int32_t height;
    std::string pixels;  // W for 255, B for 0
};

// Each W becomes the byte 255 and every other character 0: one gray byte per pixel, as
// DecodeFaxBits returns them.
std::string Pixels(std::string_view pattern) {
    std::string bytes;
    for (char c : pattern) bytes += c == 'W' ? static_cast<char>(255) : '\0';
    return bytes;
}

// The codes are one-dimensional CCITT run codes, and each row starts with a white run. Output can
// be shorter than width × height when decoding stops early: an unmatched code and data ending
// inside an EOL both leave only the three pixels decoded before.
TEST(DecodeFaxBits, Cases) {
    // The twelve-bit end-of-line code: eleven zeros, then a 1.
    const std::string eol = "000000000001";
    const FaxCase cases[] = {
        {"white 3, black 2", "1000 11", 5, 1, "WWWBB"},
        {"a row starts white; black 0 is a code", "0111 0000110111 0111", 4, 1, "WWWW"},
        {"the next row starts with white", "1000 11 0111 010 0111", 5, 2, "WWWBBWWBWW"},
        {"make-up then terminating", "11011 1110", 70, 1, std::string(70, 'W')},
        {"black make-up", "00110101 0000001111 0000110111 0111", 66, 1, std::string(64, 'B') + "WW"},
        {"EOL before each row is passed over", eol + "1000 11" + eol + "0111 010 0111" + eol, 5, 2, "WWWBBWWBWW"},
        {"an EOL with fill bits ends a row early, the rest white", "0111 11" + std::string("0000") + eol + "1000 11",
         5, 2, "WWBBWWWWBB"},
        {"a run past the row's end is cut", "0100111", 6, 1, "WWWWWW"},
        {"bits that match no code end the decoding", "1000 00000000 1 1000", 4, 2, "WWW"},
        {"the output stops at width × height", "1011 1011 1011", 4, 2, "WWWWWWWW"},
        {"no size, no pixels", "1000", 0, 5, ""},
        {"the data end inside an EOL", "1000 000000000", 3, 2, "WWW"},
    };
    for (const FaxCase& c : cases) {
        EXPECT_EQ(DecodeFaxBits(Bits(c.bits), c.width, c.height), Pixels(c.pixels)) << c.name;
    }
}

TEST(DecodeFaxBits, ZeroBytesEndWithoutWork) {
    // A megabyte of zeros is one long EOL without its 1: nothing is written and the scan ends.
    EXPECT_EQ(DecodeFaxBits(std::string(1 << 20, '\0'), 100, 100), "");
    // Bytes of ones are white runs of 7 ("1111"): the output stops at the picture's size.
    EXPECT_EQ(DecodeFaxBits(std::string(1 << 20, '\xFF'), 10, 10).size(), 100u);
}

// A 1 × 2 bitmap holds six bytes, three per pixel. Flipping swaps the rows as whole pixels into a
// newly returned bitmap, and an empty bitmap flips to an empty one.
TEST(FlipAndMirror, MoveWholePixelsAndKeepTheirByteOrder) {
    pw::Bitmap column(1, 2);
    column.Pixels() = {1, 2, 3, 4, 5, 6};
    const auto flipped = FlipImageVertical(column);
    EXPECT_EQ(Bytes(*flipped), Hex("040506 010203"));
    EXPECT_EQ(Bytes(column), Hex("010203 040506")) << "the input is not changed";

    pw::Bitmap row(2, 1);
    row.Pixels() = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(Bytes(*MirrorImageHorizontal(row)), Hex("040506 010203"));
    pw::Bitmap empty;
    EXPECT_EQ(FlipImageVertical(empty)->Pixels().size(), 0u);
}

// Flip and mirror are requested before the first Bitmap call and applied when the JPEG is decoded.
// The bottom-right pixel is read at Row(15) + 3 × 15, with red at offset 2, and the tolerance of 6
// covers JPEG loss. Bytes that fail to decode give a null bitmap, and a Picture built on nullptr
// ignores flips.
TEST(Picture, JpegIsDecodedWhenFirstAskedForWithItsTurns) {
    auto picture = Picture::FromJpeg(FixtureBytes("quadrants-16x16.jpg"));
    EXPECT_TRUE(picture->IsJpeg());
    picture->FlipVertical();
    picture->MirrorHorizontal();
    const pw::Bitmap* bitmap = picture->Bitmap();
    ASSERT_NE(bitmap, nullptr);
    // Red was top left; flipped and mirrored it is bottom right (blue, green, red).
    const uint8_t* bottomRight = bitmap->Row(15) + 3 * 15;
    EXPECT_NEAR(bottomRight[2], 255, 6);
    EXPECT_NEAR(bottomRight[1], 0, 6);
    EXPECT_EQ(picture->Bitmap(), bitmap) << "decoded once";

    EXPECT_EQ(Picture::FromJpeg("not a picture")->Bitmap(), nullptr);
    Picture none(nullptr);
    none.FlipVertical();
    EXPECT_EQ(none.Bitmap(), nullptr);
}

// A one-page document (612 × 792) with image XObjects of every kind the reader knows, and a form XObject.
class ImageDocument : public ::testing::Test {
protected:
    // Each XObject name exercises one case: plain RGB, deflated gray, and indexed tables as a hex
    // string, a literal string, and a deflated stream over an ICC base. The others are a form,
    // JPEG alone and after Flate, LZW, an oversized picture, fax in name and array form, 4-bit
    // samples, an image mask, and sizes that are no positive integer.
    void SetUp() override {
        auto pdf = test::PdfBuilder::OnePage(
            "/MediaBox [0 0 612 792] /Resources << /XObject << "
            "/Raw 10 0 R /Gray 11 0 R /IdxHex 12 0 R /IdxLit 13 0 R /IdxStream 14 0 R /Form 15 0 R "
            "/Jpeg 16 0 R /Lzw 17 0 R /Huge 18 0 R /Fax 19 0 R /Bits4 20 0 R /FlateJpeg 21 0 R "
            "/FaxArray 22 0 R /Mask 23 0 R /RealSize 24 0 R /Negative 25 0 R >> >>");
        const std::string image = "/Type /XObject /Subtype /Image ";
        // The stored top row is red, green and the bottom row is blue, white. The test expects the
        // same pixel order, with each pixel's bytes reversed into blue, green, red.
        pdf.Stream(10, image + "/Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
                   Hex("FF0000 00FF00 0000FF FFFFFF"));
        // Each gray byte is expected in all three bytes of its pixel, so 10 becomes 101010.
        pdf.Stream(11, image + "/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray /Filter /FlateDecode",
                   test::PdfBuilder::Deflate(Hex("10 E0")));
        pdf.Stream(12, image + "/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace [/Indexed /DeviceRGB 1 <FF0000 00FF00>]",
                   Hex("01 00"));
        pdf.Stream(13, image + "/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace [/Indexed /DeviceRGB 1 (\\377\\000\\000\\000\\377\\000)]",
                   Hex("01 00"));
        // Stream 14's indexed space has an ICC-based base, and its table is the deflated stream 32
        // with entries 0000FF and 102030. Index 0 gives FF0000 in blue, green, red order, index 1
        // gives 302010, and index 7 lies past the table and reads 000000.
        pdf.Object(30, "[/ICCBased 31 0 R]");
        pdf.Stream(31, "/N 3", "icc");
        pdf.Stream(32, "/Filter /FlateDecode", test::PdfBuilder::Deflate(Hex("0000FF 102030")));
        pdf.Stream(14, image + "/Width 3 /Height 1 /BitsPerComponent 8 /ColorSpace [/Indexed 30 0 R 1 32 0 R] "
                               "/Filter /FlateDecode", test::PdfBuilder::Deflate(Hex("00 01 07")));
        pdf.Stream(15, "/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "BT (form) Tj ET");
        pdf.Stream(16, image + "/Width 16 /Height 16 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /DCTDecode",
                   FixtureBytes("quadrants-16x16.jpg"));
        // LZW is not decoded: the element exists but has no picture and an empty name.
        pdf.Stream(17, image + "/Width 2 /Height 2 /BitsPerComponent 8 /Filter /LZWDecode", "lzw");
        // 100000 × 100000 pixels exceed the size bound, so no bitmap is allocated, though
        // ImageWidth keeps 100000.
        pdf.Stream(18, image + "/Width 100000 /Height 100000 /BitsPerComponent 8", "x");
        pdf.Stream(19, image + "/Width 5 /Height 1 /BitsPerComponent 1 /Filter /CCITTFaxDecode", Bits("1000 11"));
        // With 4 bits per component, the 2 × 2 picture is expected at its full 12 bytes but all
        // zero.
        pdf.Stream(20, image + "/Width 2 /Height 2 /BitsPerComponent 4", Hex("FF FF"));
        pdf.Stream(21, image + "/Width 16 /Height 16 /BitsPerComponent 8 /Filter [/FlateDecode /DCTDecode]",
                   test::PdfBuilder::Deflate(FixtureBytes("quadrants-16x16.jpg")));
        pdf.Stream(22, image + "/Width 5 /Height 1 /BitsPerComponent 1 /Filter [/CCITTFaxDecode]", Bits("0111 010 0111"));
        // An image mask without /BitsPerComponent gets a 1 × 1 bitmap that is left zero.
        pdf.Stream(23, image + "/Width 1 /Height 1 /ImageMask true", Hex("80"));
        // A width of 2.5 with a height given as a name, and below a negative width, each give an
        // element that keeps its name but has no picture.
        pdf.Stream(24, image + "/Width 2.5 /Height /Two /BitsPerComponent 8", Hex("FFFFFF"));
        pdf.Stream(25, image + "/Width -2 /Height 1 /BitsPerComponent 8 /Filter /CCITTFaxDecode", Hex("FF"));
        document_.LoadFromMemory(pdf.Build());
    }

    // Looks an XObject up on page 1 by its resource name, slash included.
    std::unique_ptr<TkpPDFImageElement> Get(const char* name) { return GetImageElement(Page(document_.Loaded(), 1), name); }
    // Reports a missing picture as a failure and returns a text no expected pixels can equal, so
    // the comparison fails without dereferencing null.
    static std::string Pixels(const TkpPDFImageElement& element) {
        EXPECT_NE(element.Image, nullptr);
        if (!element.Image || !element.Image->Bitmap()) return "no picture";
        return Bytes(*element.Image->Bitmap());
    }

    // Runs a content stream on page 1 with the given element kinds, in points, using the
    // document's measurer, and returns the elements produced.
    ElementListPtr Interpret(const std::string& content, TkpPageElementKinds kinds = pekImage) {
        ElementListPtr list = std::make_unique<TkpPDFPageElementList>();
        InterpretContent(Page(document_.Loaded(), 1), kinds, muPoints, content, *list, document_.TextMeasurer());
        return list;
    }

    TkpPDFDocument document_;
};

TEST_F(ImageDocument, SampledPicturesInEveryColourMode) {
    const auto raw = Get("/Raw");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->Name, "/Raw");
    EXPECT_EQ(raw->ImageKind, ikBitmap);
    EXPECT_EQ(raw->ImageWidth, 2);
    EXPECT_EQ(raw->ImageHeight, 2);
    EXPECT_EQ(Pixels(*raw), Hex("0000FF 00FF00 FF0000 FFFFFF")) << "red, green over blue, white";
    EXPECT_EQ(Pixels(*Get("/Gray")), Hex("101010 E0E0E0"));
    EXPECT_EQ(Pixels(*Get("/IdxHex")), Hex("00FF00 0000FF")) << "green, then red, stored blue, green, red";
    EXPECT_EQ(Pixels(*Get("/IdxLit")), Hex("00FF00 0000FF")) << "a literal lookup string holds the bytes";
    EXPECT_EQ(Pixels(*Get("/IdxStream")), Hex("FF0000 302010 000000")) << "an ICC-based indexed table; 7 is beyond it";
    EXPECT_EQ(Pixels(*Get("/Bits4")), Hex("000000 000000 000000 000000")) << "4 bits: the right size, no pixels";
    const auto mask = Get("/Mask");
    EXPECT_EQ(Pixels(*mask), Hex("000000")) << "no /BitsPerComponent: nothing written";
}

// JpegData keeps the stream's bytes, after Flate for /FlateJpeg. Asking for Bitmap decodes them,
// here to a width of 16.
TEST_F(ImageDocument, JpegAndFaxPictures) {
    const auto jpeg = Get("/Jpeg");
    EXPECT_EQ(jpeg->ImageKind, ikJPEG);
    ASSERT_TRUE(jpeg->Image && jpeg->Image->IsJpeg());
    EXPECT_EQ(jpeg->Image->JpegData(), FixtureBytes("quadrants-16x16.jpg")) << "the stream's bytes, not decoded yet";
    EXPECT_EQ(jpeg->Image->Bitmap()->Width(), 16);
    const auto inflated = Get("/FlateJpeg");
    EXPECT_EQ(inflated->ImageKind, ikJPEG);
    EXPECT_EQ(inflated->Image->JpegData(), FixtureBytes("quadrants-16x16.jpg"));

    // The fax bits "1000 11" give three white and two black pixels, each gray value spread over
    // three bytes.
    EXPECT_EQ(Pixels(*Get("/Fax")), Hex("FFFFFF FFFFFF FFFFFF 000000 000000"));
    EXPECT_EQ(Get("/Fax")->ImageKind, ikBitmap);
    EXPECT_EQ(Pixels(*Get("/FaxArray")), Hex("FFFFFF FFFFFF 000000 FFFFFF FFFFFF"));
}

// An unknown filter also clears the name, while bad sizes keep it. A form, an absent name and a
// name without its slash give no element at all.
TEST_F(ImageDocument, WhatGivesNoPictureOrNoElement) {
    const auto lzw = Get("/Lzw");
    ASSERT_NE(lzw, nullptr);
    EXPECT_EQ(lzw->Image, nullptr);
    EXPECT_EQ(lzw->Name, "") << "another filter: no name, so nothing is placed";
    const auto huge = Get("/Huge");
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->Image, nullptr) << "over the size bound: nothing allocated";
    EXPECT_EQ(huge->ImageWidth, 100000);
    for (const char* name : {"/RealSize", "/Negative"}) {
        const auto unsized = Get(name);
        ASSERT_NE(unsized, nullptr) << name;
        EXPECT_EQ(unsized->Image, nullptr) << name << ": sizes that are no positive integer give no picture";
        EXPECT_EQ(unsized->Name, name);
    }
    EXPECT_EQ(Get("/Form"), nullptr) << "a form XObject is no image";
    EXPECT_EQ(Get("/Missing"), nullptr);
    EXPECT_EQ(Get("Raw"), nullptr) << "names are compared with their slash";
}

// A negative horizontal scale moves X left by the width (100 − 20 = 80) and mirrors the picture. A
// negative vertical scale puts the top at 792 − 200 = 592 instead of 792 − (200 + 10) = 582 and
// flips it. Raw's top left is red, stored 0000FF; mirrored, the top left is green; flipped, it is
// blue, stored FF0000.
TEST_F(ImageDocument, DoPlacesTheImageByTheSignsOfTheTransformation) {
    struct Row {
        const char* content;
        double x, y, width, height;
        std::string firstPixel;  // blue, green, red of the picture's top left pixel
    } rows[] = {
        {"q 20 0 0 10 100 200 cm /Raw Do Q", 100, 792 - 210, 20, 10, Hex("0000FF")},
        {"q -20 0 0 10 100 200 cm /Raw Do Q", 80, 792 - 210, 20, 10, Hex("00FF00")},   // mirrored
        {"q 20 0 0 -10 100 200 cm /Raw Do Q", 100, 792 - 200, 20, 10, Hex("FF0000")},  // flipped
        // A half turn with scales other than 1 decomposes into the scales 1, 1: placed as drawn upright.
        {"q -20 0 0 -10 100 200 cm /Raw Do Q", 100, 792 - 201, 1, 1, Hex("0000FF")},
        {"q 0 0 0 10 100 200 cm /Raw Do Q", 0, 0, 0, 0, Hex("0000FF")},                // unplaced
        // A page flipped first and an image drawn flipped again: upright, its top at 792 - (592 + 10).
        {"1 0 0 -1 0 792 cm q 20 0 0 -10 100 200 cm /Raw Do Q", 100, 190, 20, 10, Hex("0000FF")},
    };
    for (const Row& row : rows) {
        const ElementListPtr list = Interpret(row.content);
        ASSERT_EQ(list->Count(), 1) << row.content;
        const auto* image = ElementAs<TkpPDFImageElement>(list->Items(0));
        ASSERT_NE(image, nullptr);
        EXPECT_DOUBLE_EQ(image->X, row.x) << row.content;
        EXPECT_DOUBLE_EQ(image->Y, row.y) << row.content;
        EXPECT_DOUBLE_EQ(image->Width, row.width) << row.content;
        EXPECT_DOUBLE_EQ(image->Height, row.height) << row.content;
        // The first three bytes are the top-left pixel, in blue, green, red order.
        EXPECT_EQ(Bytes(*image->Image->Bitmap()).substr(0, 3), row.firstPixel) << row.content;
        EXPECT_EQ(image->PageNumber, 1);
    }
    // A flipped JPEG picture is turned when it is decoded.
    const ElementListPtr jpeg = Interpret("q 16 0 0 -16 0 0 cm /Jpeg Do Q");
    const auto* picture = ElementAs<TkpPDFImageElement>(jpeg->Items(0));
    ASSERT_TRUE(picture->Image && picture->Image->IsJpeg());
    EXPECT_GT(picture->Image->Bitmap()->Row(0)[0], 200) << "blue, once bottom left, is now top left";
}

// Inline images are decoded through their whole filter chain, the names abbreviated or not.
TEST_F(ImageDocument, InlineImageFilterChains) {
    // Encodes bytes as uppercase hexadecimal and appends the > that ends ASCIIHex data.
    auto hex = [](std::string_view bytes) {
        std::string digits;
        for (const char c : bytes) {
            digits += "0123456789ABCDEF"[static_cast<uint8_t>(c) >> 4];
            digits += "0123456789ABCDEF"[static_cast<uint8_t>(c) & 15];
        }
        return digits + ">";
    };
    // Six zero bytes, the 2 × 1 RGB samples, deflated for the Flate rows.
    const std::string zeros = test::PdfBuilder::Deflate(std::string(6, '\0'));  // 2 × 1 samples, deflated
    const std::string jpeg = FixtureBytes("quadrants-16x16.jpg");
    const struct Row {
        std::string filter, data;
        int size;  // width; the height is 1, or 16 for the JPEG picture
        uint8_t kind;
        bool flate, isJpeg;
    } rows[] = {
        {"/Fl", zeros, 2, ikBitmap, true, false},
        {"/FlateDecode", zeros, 2, ikBitmap, true, false},
        {"[/A85 /Fl]", "Gar8O!!*'\"\"onZ~>", 2, ikBitmap, true, false},
        {"[/ASCII85Decode/FlateDecode]", "Gar8O!!*'\"\"onZ~>", 2, ikBitmap, true, false},
        {"[/AHx /Fl]", hex(zeros), 2, ikBitmap, true, false},
        {"/AHx", "000000 000000>", 2, ikBitmap, false, false},
        {"[/RL]", std::string("\xFB\x00\x80", 3), 2, ikBitmap, false, false},
        {"[/AHx /DCT]", hex(jpeg), 16, ikJPEG, false, true},
        {"[/ASCIIHexDecode /CCITTFaxDecode]", hex(Bits("1000 11")), 5, ikBitmap, false, false},
        {"[/A85 /Fl]", "zz~>", 2, ikNone, true, false},  // no zlib data: the element has no picture
    };
    for (const Row& row : rows) {
        // Only the JPEG row is 16 pixels high; every other row has a single row of pixels.
        const int height = row.kind == ikJPEG ? 16 : 1;
        // Each row places the image with a 20 × 10 matrix at 100, 200 and gives the filter after
        // /F, in short or full name form.
        const ElementListPtr list = Interpret("q 20 0 0 10 100 200 cm BI /W " + std::to_string(row.size) + " /H " +
                                          std::to_string(height) + " /F " + row.filter + " ID " + row.data + " EI Q");
        ASSERT_EQ(list->Count(), 1) << row.filter;
        const auto* image = ElementAs<TkpPDFImageElement>(list->Items(0));
        ASSERT_NE(image, nullptr) << row.filter;
        EXPECT_EQ(image->ImageKind, row.kind) << row.filter;
        EXPECT_EQ(image->IsFlate, row.flate) << row.filter;
        EXPECT_EQ(image->IsJPEG, row.isJpeg) << row.filter;
        EXPECT_EQ(image->ImageWidth, row.size) << row.filter;
        EXPECT_DOUBLE_EQ(image->X, 100) << row.filter;
        EXPECT_TRUE(image->Inline) << row.filter << ": shown as inline by the element view";
        // The last row's ASCII85 text holds no zlib data, so it expects ImageKind ikNone and skips
        // the picture checks.
        if (row.kind == ikNone) continue;
        ASSERT_NE(image->Image, nullptr) << row.filter;
        if (row.isJpeg) {
            EXPECT_EQ(image->Image->JpegData(), jpeg) << "the decoded bytes";
        } else if (row.size == 5) {
            EXPECT_EQ(Pixels(*image), Hex("FFFFFF FFFFFF FFFFFF 000000 000000")) << "the fax pixels";
        }
    }
    // Without filters, or with one the engine does not decode, an inline image gives no element.
    for (const char* filter : {"", "/F /LZW", "/F [/AHx /JBIG2]", "/F /Foo", "/F [/Fl"}) {
        EXPECT_EQ(Interpret(std::string("BI /W 2 /H 1 ") + filter + " ID 00 EI")->Count(), 0) << filter;
    }
    // A width that is no integer passes the image over; the scan goes on after EI.
    const ElementListPtr text = Interpret("BI /W x /H 1 /F /Fl ID " + zeros + " EI BT (A) Tj ET", pekText | pekImage);
    ASSERT_EQ(text->Count(), 1);
    EXPECT_NE(ElementAs<TkpPDFTextElement>(text->Items(0)), nullptr);
}

// Do needs a name before it, white space around it, and pekImage among the kinds. Each repeated Do
// gives its own element, while a Do inside a string shown by Tj stays text.
TEST_F(ImageDocument, DoDrawsOnlyImagesThatAreThere) {
    EXPECT_EQ(Interpret("/Missing Do /Form Do /Lzw Do")->Count(), 0) << "nothing, and no error";
    EXPECT_EQ(Interpret("/Raw Do", pekText)->Count(), 0) << "only with image elements";
    EXPECT_EQ(Interpret("/Raw Do /Raw Do\n/Gray Do")->Count(), 3);
    EXPECT_EQ(Interpret("/RawDo /Raw Dox")->Count(), 0) << "Do needs white around it";
    const ElementListPtr list = Interpret("(/Raw Do) Tj /Raw Do", pekText | pekImage);
    ASSERT_EQ(list->Count(), 2) << "a Do inside a string is text";
    EXPECT_NE(ElementAs<TkpPDFTextElement>(list->Items(0)), nullptr);
}

}  // namespace
}  // namespace kp
