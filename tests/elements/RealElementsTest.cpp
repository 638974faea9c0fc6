// Elements of real files, checked against what other tools report for the same files:
//   images: pdfimages -list (sizes, kinds) and mutool trace (each fill_image's transformation);
//   fields: qpdf --json (acroform fields, names, values) and each widget's /Rect (qpdf --show-object);
//   paths:  mutool trace (fill_path and stroke_path and their points), the painting operators of the content.
// The expected positions are those tools' numbers, converted to points from the top left corner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/elements/ExProPDFDocument.h"

namespace kp {
namespace {

std::unique_ptr<TkpPDFDocument> Load(const std::string& name) {
    auto document = std::make_unique<TkpPDFDocument>();
    document->LoadFromFile(std::string(PAGEWREN_FIXTURES) + "/" + name);
    return document;
}

template <typename T>
std::vector<const T*> OfKind(const TkpPDFPageElementList& list) {
    std::vector<const T*> found;
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (const T* element = ElementAs<T>(list.Items(i))) found.push_back(element);
    }
    return found;
}

// Pixels as "W" (white) and "B" (black) per gray byte, row after row.
std::string GrayPattern(const pw::Bitmap& bitmap) {
    std::string pattern;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        for (int32_t x = 0; x < bitmap.Width(); ++x) {
            const uint8_t* p = bitmap.Row(y) + 3 * x;
            pattern += p[0] == 255 && p[1] == 255 && p[2] == 255 ? 'W' : p[0] == 0 && p[1] == 0 && p[2] == 0 ? 'B' : '?';
        }
    }
    return pattern;
}

TEST(RealElements, OneDimensionalFaxImage) {
    // libtiff's Group 3 (1-D, EOL before each row) coding of a 40 × 24 picture: a black frame and a black band
    // running down from column 5 of the top row. pdfimages decodes it to the same picture.
    const auto document = Load("elements/fax-g3-1d.pdf");
    const auto list = document->GetPageElements(1, pekImage, muPoints);
    const auto images = OfKind<TkpPDFImageElement>(*list);
    ASSERT_EQ(images.size(), 1u);
    const TkpPDFImageElement& image = *images[0];
    EXPECT_EQ(image.Name, "/Im0");
    EXPECT_EQ(image.ImageKind, ikBitmap);
    EXPECT_EQ(image.ImageWidth, 40);
    EXPECT_EQ(image.ImageHeight, 24);
    // mutool trace: transform="160 0 -0 96 20 12" on a 120 points high page.
    EXPECT_DOUBLE_EQ(image.X, 20);
    EXPECT_DOUBLE_EQ(image.Y, 12);
    EXPECT_DOUBLE_EQ(image.Width, 160);
    EXPECT_DOUBLE_EQ(image.Height, 96);
    std::string expected;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool black = x == 0 || y == 0 || x == 39 || y == 23 || (x - y - 5 >= 0 && x - y - 5 < 6);
            expected += black ? 'B' : 'W';
        }
    }
    ASSERT_NE(image.Image, nullptr);
    EXPECT_EQ(GrayPattern(*image.Image->Bitmap()), expected);
}

TEST(RealElements, IndexedImageWithALookupStream) {
    // tiff2pdf of a palette TIFF: 16 × 8, stripes of four columns in red, green, blue and yellow, each channel
    // 248 after the palette reduction (as pdfimages writes them in its PPM).
    const auto document = Load("elements/tiff2pdf-indexed.pdf");
    const auto list = document->GetPageElements(1, pekImage, muPoints);
    const auto images = OfKind<TkpPDFImageElement>(*list);
    ASSERT_EQ(images.size(), 1u);
    const pw::Bitmap* bitmap = images[0]->Image->Bitmap();
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->Width(), 16);
    ASSERT_EQ(bitmap->Height(), 8);
    const uint8_t stripes[4][3] = {{0, 0, 248}, {0, 248, 0}, {248, 0, 0}, {0, 248, 248}};  // blue, green, red
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            const uint8_t* p = bitmap->Row(y) + 3 * x;
            EXPECT_EQ(std::vector<uint8_t>(p, p + 3), std::vector<uint8_t>(stripes[x / 4], stripes[x / 4] + 3)) << x << "," << y;
        }
    }
    EXPECT_DOUBLE_EQ(images[0]->Width, 3.84) << "mutool trace: 3.84 0 -0 1.92 0 0";
    EXPECT_DOUBLE_EQ(images[0]->Y, 0);
}

TEST(RealElements, JpegImagesOfTwoPages) {
    // pdfimages -list: page 1 a 555 × 600 and a 185 × 200 JPEG, page 2 the second again. mutool trace:
    // 222 0 0 240 28.5 456 and 185 0 0 200 313.5 296 (page 1), 185 0 0 200 213.5 296 (page 2), y downwards.
    const auto document = Load("document/encrypted-with-images.pdf");
    struct Expected {
        int page;
        const char* name;
        int width, height;
        double x, y, w, h;
    } expected[] = {
        {1, "/Im1", 555, 600, 28.5, 456, 222, 240},
        {1, "/Im2", 185, 200, 313.5, 296, 185, 200},
        {2, "/Im2", 185, 200, 213.5, 296, 185, 200},
    };
    std::vector<const TkpPDFImageElement*> images;
    std::vector<std::unique_ptr<TkpPDFPageElementList>> lists;
    for (int page : {1, 2}) {
        lists.push_back(document->GetPageElements(page, pekImage | pekText, muPoints));
        for (const auto* image : OfKind<TkpPDFImageElement>(*lists.back())) images.push_back(image);
    }
    ASSERT_EQ(images.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(images[i]->PageNumber, e.page);
        EXPECT_EQ(images[i]->Name, e.name);
        EXPECT_EQ(images[i]->ImageKind, ikJPEG);
        EXPECT_EQ(images[i]->ImageWidth, e.width);
        EXPECT_EQ(images[i]->ImageHeight, e.height);
        EXPECT_DOUBLE_EQ(images[i]->X, e.x);
        EXPECT_DOUBLE_EQ(images[i]->Y, e.y);
        EXPECT_DOUBLE_EQ(images[i]->Width, e.w);
        EXPECT_DOUBLE_EQ(images[i]->Height, e.h);
    }
    const pw::Bitmap* picture = images[0]->Image->Bitmap();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 555);
    EXPECT_EQ(picture->Height(), 600);
}

TEST(RealElements, FlateImageOnAFlippedPage) {
    // Skia flips the page (1 0 0 -1 0 842 cm) and draws the 128 × 128 image with 96 0 0 -96 427.5 246.47 cm:
    // upright, its top at 150.47 points (mutool trace: 96 0 -0 96 427.5 150.47461).
    const auto document = Load("text/google-docs-type0.pdf");
    const auto list = document->GetPageElements(1, pekImage, muPoints);
    const auto images = OfKind<TkpPDFImageElement>(*list);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->Name, "/X11");
    EXPECT_EQ(images[0]->ImageKind, ikBitmap);
    EXPECT_EQ(images[0]->Image->Bitmap()->Width(), 128);
    EXPECT_DOUBLE_EQ(images[0]->X, 427.5);
    EXPECT_NEAR(images[0]->Y, 150.47461, 1e-4);
    EXPECT_DOUBLE_EQ(images[0]->Width, 96);
    EXPECT_DOUBLE_EQ(images[0]->Height, 96);
}

struct ExpectedField {
    const char* name;
    int kind;
    const char* value;
    double llx, ury;  // the widget's /Rect
};

void ExpectFields(const std::string& file, double pageHeight, const std::vector<ExpectedField>& expected) {
    const auto document = Load(file);
    const auto list = document->GetPageElements(1, pekField, muPoints);
    const auto fields = OfKind<TkpPDFFormElement>(*list);
    ASSERT_EQ(fields.size(), expected.size()) << file;
    for (size_t i = 0; i < expected.size(); ++i) {
        const ExpectedField& e = expected[i];
        EXPECT_EQ(fields[i]->FieldName, e.name) << file;
        EXPECT_EQ(fields[i]->FieldKind, e.kind) << e.name;
        EXPECT_EQ(fields[i]->FieldValue, e.value) << e.name;
        EXPECT_NEAR(fields[i]->Frame.X2, e.llx, 1e-9) << e.name;
        EXPECT_NEAR(fields[i]->Frame.Y2, pageHeight - e.ury, 1e-2) << e.name;
    }
}

TEST(RealElements, LibreOfficeFormFields) {
    // qpdf --json: nine widgets on page 1; two of them are the radio group "female" (value /Off).
    ExpectFields("document/lo-form.pdf", 841.89,
                 {{"First Name", 3, "Alice", 119.549, 718.138},
                  {"Last Name", 3, "", 273.349, 716.188},
                  {"female", 1, "Off", 57.799, 660.488},
                  {"female", 1, "Off", 114.499, 660.488},
                  {"Birthday", 3, "", 119.699, 704.638},
                  {"gdpr", 2, "Off", 57.799, 566.638},
                  {"other", 2, "Off", 57.799, 550.938},
                  {"First Name_2", 3, "Bob", 77.249, 499.438},
                  {"Nationality", 4, "", 59.449, 603.488}});
}

TEST(RealElements, PdfTeXFormFields) {
    ExpectFields("document/pdftex-forms-objstm.pdf", 792,
                 {{"Name", 3, "", 182.198, 668.194}, {"Check", 2, "Off", 183.582, 640.697}, {"Submit", 0, "", 153.694, 613.2}});
    const auto document = Load("document/pdftex-forms-objstm.pdf");
    const auto list = document->GetPageElements(1, pekField, muPoints);
    const auto* name = OfKind<TkpPDFFormElement>(*list)[0];
    EXPECT_TRUE(name->Frame.Stroked);
    EXPECT_EQ(name->Frame.StrokeColor, 255) << "/BC [1 0 0]";
    EXPECT_EQ(name->Frame.FillColor, 0xFFFFFF) << "/BG [1 1 1]";
}

TEST(RealElements, PathsOfThreeProducers) {
    // LibreOffice: thirteen painting operators besides the clipping paths' n (rectangles and two curves).
    {
        const auto document = Load("document/lo-form.pdf");
        const auto list = document->GetPageElements(1, pekPath, muPoints);
        EXPECT_EQ(OfKind<TkpPDFPathElement>(*list).size(), 13u);
    }
    // cairo: one filled rule per page, mutool trace: moveto 60 528, lineto 535 528.801 (y downwards).
    {
        const auto document = Load("document/cairo-text-14.pdf");
        const auto list = document->GetPageElements(1, pekPath, muPoints);
        const auto paths = OfKind<TkpPDFPathElement>(*list);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_TRUE(paths[0]->Filled);
        const auto* rule = ElementAs<TkpPDFRectangleElement>(paths[0]->Segments.Items(0));
        ASSERT_NE(rule, nullptr);
        EXPECT_NEAR(rule->X, 60, 1e-6);
        EXPECT_NEAR(rule->Y, 528, 1e-3);
        EXPECT_NEAR(rule->X2, 535, 1e-6);
        EXPECT_NEAR(rule->Y2, 528.801, 1e-3);
    }
    // ReportLab: one gray stroked rectangle, mutool trace: 226.7717 11.33858 to 566.9292 49.67121 (y upwards).
    {
        const auto document = Load("golden/pypdf2-reportlab-overlay.pdf");
        const auto list = document->GetPageElements(1, pekPath, muPoints);
        const auto paths = OfKind<TkpPDFPathElement>(*list);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_TRUE(paths[0]->Stroked);
        EXPECT_EQ(paths[0]->StrokeColor, 128 * 65793);
        const auto* box = ElementAs<TkpPDFRectangleElement>(paths[0]->Segments.Items(0));
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->X, 226.7717, 1e-3);
        EXPECT_NEAR(box->Y, 841.89 - 11.33858, 1e-3);
        EXPECT_NEAR(box->X2, 566.9292, 1e-3);
        EXPECT_NEAR(box->Y2, 841.89 - 49.67121, 1e-3);
    }
}

TEST(RealElements, EveryKindLeavesTheTextAsItWas) {
    // The text runs are the same whatever else is asked for, as long as paths are not: path operators move
    // the current point.
    for (const char* file : {"document/lo-form.pdf", "text/google-docs-type0.pdf", "document/encrypted-with-images.pdf"}) {
        const auto document = Load(file);
        const auto text = document->GetPageElements(1, pekText, muPixels);
        const auto more = document->GetPageElements(1, pekText | pekImage | pekField, muPixels);
        const auto runs = OfKind<TkpPDFTextElement>(*text);
        const auto same = OfKind<TkpPDFTextElement>(*more);
        ASSERT_EQ(runs.size(), same.size()) << file;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i]->Text, same[i]->Text) << file;
            EXPECT_EQ(runs[i]->X, same[i]->X) << file;
            EXPECT_EQ(runs[i]->Y, same[i]->Y) << file;
        }
    }
}

}  // namespace
}  // namespace kp
