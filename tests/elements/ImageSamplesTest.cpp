#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/elements/ImageSamples.h"
#include "elements/ElementTestSupport.h"
#include "engine/elements/JpegPicture.h"

namespace kp {
namespace {

using test::Hex;


std::string PixelBytes(const pw::Bitmap& bitmap) {
    return std::string(bitmap.Pixels().begin(), bitmap.Pixels().end());
}

struct SamplesCase {
    const char* name;
    std::string samples;
    int32_t rows;
    int32_t columns;
    int32_t bits;
    bool colour;
    std::string pixels;  // the expected bitmap bytes, blue, green, red per pixel, rows top to bottom
};

void PrintTo(const SamplesCase& c, std::ostream* os) { *os << c.name; }

class SamplesToBitmapCases : public ::testing::TestWithParam<SamplesCase> {};

TEST_P(SamplesToBitmapCases, GivesThePixels) {
    const SamplesCase& c = GetParam();
    auto bitmap = SamplesToBitmap(c.samples, c.rows, c.columns, c.bits, c.colour);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), c.columns);
    EXPECT_EQ(bitmap->Height(), c.rows);
    EXPECT_EQ(PixelBytes(*bitmap), c.pixels);
}

const std::string W = "FFFFFF";
const std::string B = "000000";

INSTANTIATE_TEST_SUITE_P(
    Samples, SamplesToBitmapCases,
    ::testing::Values(
        // 3 wide: each row is one byte, its five low bits padding.
        SamplesCase{"OneBitRowsStartOnByteBoundaries", Hex("A0 40"), 2, 3, 1, false, Hex(W + B + W + B + W + B)},
        SamplesCase{"OneBitPaddingBitsAreSkipped", Hex("BF 5F"), 2, 3, 1, false, Hex(W + B + W + B + W + B)},
        // 10 wide: two bytes a row, the second holding two pixels.
        SamplesCase{"OneBitRowOverTwoBytes", Hex("FF 40 00 80"), 2, 10, 1, false,
                    Hex(W + W + W + W + W + W + W + W + B + W + B + B + B + B + B + B + B + B + W + B)},
        SamplesCase{"OneBitIgnoresTheColourFlag", Hex("80"), 1, 2, 1, true, Hex(W + B)},
        SamplesCase{"OneBitShortSamplesLeaveBlack", Hex("E0"), 2, 3, 1, false, Hex(W + W + W + B + B + B)},
        SamplesCase{"EightBitColourStoredBlueGreenRed", Hex("FF0000 00FF00 0000FF FFFFFF"), 2, 2, 8, true,
                    Hex("0000FF 00FF00 FF0000 FFFFFF")},
        SamplesCase{"EightBitGrayCopiedIntoAllChannels", Hex("00 80 FF 12"), 2, 2, 8, false,
                    Hex("000000 808080 FFFFFF 121212")},
        // Samples ending on a pixel boundary repeat the last pixel.
        SamplesCase{"ColourRunOutRepeatsTheLastPixel", Hex("102030"), 1, 3, 8, true, Hex("302010 302010 302010")},
        // Ending inside a pixel: each channel keeps the byte it read last.
        SamplesCase{"ColourRunOutKeepsEachChannel", Hex("010203 04"), 1, 3, 8, true, Hex("030201 030204 030204")},
        SamplesCase{"GrayRunOutRepeatsTheLastByte", Hex("7F 33"), 1, 4, 8, false, Hex("7F7F7F 333333 333333 333333")},
        SamplesCase{"ColourWithoutSamplesIsBlack", "", 1, 2, 8, true, Hex(B + B)},
        SamplesCase{"GrayWithoutSamplesIsBlack", "", 2, 1, 8, false, Hex(B + B)},
        SamplesCase{"TwentyFourBitsWritesNothing", Hex("FFFFFF FFFFFF"), 1, 2, 24, true, Hex(B + B)},
        SamplesCase{"FourBitsWritesNothing", Hex("FF FF"), 2, 2, 4, false, Hex(B + B + B + B)}),
    [](const ::testing::TestParamInfo<SamplesCase>& info) { return std::string(info.param.name); });

TEST(SamplesToBitmap, RefusesSizesThatAreNotPositiveOrTooLarge) {
    struct Size {
        int32_t rows, columns;
    };
    const Size refused[] = {
        {0, 4}, {4, 0}, {-1, 4}, {4, -1}, {-2, -3},
        {5462, 4096},           // 4096 × 5462 × 3 is just over 64 MiB
        {1, 22369622},          // one row just over the bound
        {INT32_MAX, INT32_MAX}, // × 3 would overflow 64-bit arithmetic
    };
    for (const Size& s : refused) {
        for (int32_t bits : {1, 8}) {
            EXPECT_EQ(SamplesToBitmap(Hex("FF"), s.rows, s.columns, bits, true), nullptr)
                << s.rows << " × " << s.columns << ", " << bits << " bits";
        }
    }
}

TEST(SamplesToBitmap, AcceptsSizesUpToTheBound) {
    // 4096 × 5461 × 3 and 22369621 × 3 are the largest below 64 MiB in their shapes.
    auto tall = SamplesToBitmap(Hex("FF"), 5461, 4096, 8, false);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->Pixels().size(), size_t{5461} * 4096 * 3);
    EXPECT_EQ(tall->Row(5460)[4095 * 3], 0xFF);  // the last pixel repeats the only sample
    auto wide = SamplesToBitmap("", 1, 22369621, 1, false);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->Width(), 22369621);
}

std::string Fixture(const char* name) {
    std::ifstream in(std::string(PAGEWREN_FIXTURES) + "/elements/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Expects the pixel at x, y to be within a few steps of blue, green, red (JPEG is lossy).
void ExpectPixel(const pw::Bitmap& bitmap, int32_t x, int32_t y, int blue, int green, int red) {
    const uint8_t* p = bitmap.Row(y) + 3 * x;
    EXPECT_NEAR(p[0], blue, 6) << "blue at " << x << "," << y;
    EXPECT_NEAR(p[1], green, 6) << "green at " << x << "," << y;
    EXPECT_NEAR(p[2], red, 6) << "red at " << x << "," << y;
}

struct JpegCase {
    const char* name;
    const char* file;  // in tests/fixtures/elements/
    int32_t width, height;
    struct Probe {
        int32_t x, y;
        int blue, green, red;
    };
    std::vector<Probe> probes;  // pixels inside flat areas of the picture
};

void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.name; }

class DecodeJpegCases : public ::testing::TestWithParam<JpegCase> {};

// Every picture comes out as rows top to bottom of blue, green, red bytes, whatever its colour model.
TEST_P(DecodeJpegCases, GivesThePixels) {
    const JpegCase& c = GetParam();
    auto bitmap = DecodeJpeg(Fixture(c.file));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), c.width);
    EXPECT_EQ(bitmap->Height(), c.height);
    EXPECT_EQ(bitmap->Pixels().size(), size_t(c.width) * size_t(c.height) * 3);
    for (const JpegCase::Probe& p : c.probes) ExpectPixel(*bitmap, p.x, p.y, p.blue, p.green, p.red);
}

INSTANTIATE_TEST_SUITE_P(
    DecodeJpeg, DecodeJpegCases,
    ::testing::Values(
        // Quadrants: red, green over blue, white.
        JpegCase{"ColourPictureInRowOrderAndBlueGreenRed", "quadrants-16x16.jpg", 16, 16,
                 {{3, 3, 0, 0, 255}, {12, 3, 0, 255, 0}, {3, 12, 255, 0, 0}, {12, 12, 255, 255, 255}}},
        // Left half 0x40, right half 0xC0.
        JpegCase{"GrayPictureExpandedToThreeChannels", "gray-16x8.jpg", 16, 8,
                 {{2, 7, 0x40, 0x40, 0x40}, {13, 0, 0xC0, 0xC0, 0xC0}}},
        // Adobe-marked CMYK, left half red (M and Y full), right half blue (C and M full).
        JpegCase{"CmykPictureConvertedToRgb", "cmyk-16x8.jpg", 16, 8, {{3, 4, 0, 0, 255}, {12, 4, 255, 0, 0}}}),
    [](const ::testing::TestParamInfo<JpegCase>& info) { return std::string(info.param.name); });

TEST(DecodeJpeg, RefusesDataThatIsNotAJpegPicture) {
    const std::string jpeg = Fixture("quadrants-16x16.jpg");
    const std::string refused[] = {
        "",
        "not a picture at all",
        Hex("89504E470D0A1A0A0000000D49484452"),  // a PNG signature
        Hex("FFD8"),                              // start of image and nothing more
        Hex("FFD8 FFD9"),                         // start and end of image, no frame
        jpeg.substr(0, 270),                      // every table but cut before the scan
    };
    for (const std::string& bytes : refused) {
        EXPECT_EQ(DecodeJpeg(bytes), nullptr) << bytes.size() << " bytes";
    }
}

TEST(DecodeJpeg, CutOffScanKeepsTheRowsDecoded) {
    const std::string jpeg = Fixture("quadrants-16x16.jpg");
    // The scan data start at byte 284; 290 bytes hold the first blocks (the red quadrant) and no more.
    auto bitmap = DecodeJpeg(jpeg.substr(0, 290));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 16);
    EXPECT_EQ(bitmap->Height(), 16);
    ExpectPixel(*bitmap, 3, 3, 0, 0, 255);
    // The white quadrant was never read: the decoder's fill is there instead.
    const uint8_t* missing = bitmap->Row(12) + 3 * 12;
    EXPECT_FALSE(missing[0] > 240 && missing[1] > 240 && missing[2] > 240);
}

// The gray fixture with the frame header's height and width replaced.
std::string WithFrameSize(std::string jpeg, int height, int width) {
    const size_t frame = jpeg.find(Hex("FFC0"));
    EXPECT_NE(frame, std::string::npos);
    // FFC0, length (2), precision (1), height (2), width (2).
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

TEST(DecodeJpeg, RefusesAFrameLargerThanTheBound) {
    const std::string gray = Fixture("gray-16x8.jpg");
    // Within the bound the altered header is decoded to its size (the missing rows filled)...
    auto taller = DecodeJpeg(WithFrameSize(gray, 64, 16));
    ASSERT_NE(taller, nullptr);
    EXPECT_EQ(taller->Height(), 64);
    EXPECT_EQ(taller->Width(), 16);
    // ...beyond it nothing is made.
    EXPECT_EQ(DecodeJpeg(WithFrameSize(gray, 8192, 8192)), nullptr);
    EXPECT_EQ(DecodeJpeg(WithFrameSize(gray, 5462, 4096)), nullptr);
}

// The progressive fixture with its first scan (the DC scan) given `copies` times in all.
std::string WithFirstScanRepeated(int copies) {
    const std::string jpeg = Fixture("gray-progressive-16x8.jpg");
    const size_t scan = jpeg.find(Hex("FFDA"));
    EXPECT_NE(scan, std::string::npos);
    // The scan runs to the next marker: an FF not followed by a stuffed 00 or a restart marker.
    size_t end = scan + 2;
    while (end + 1 < jpeg.size()) {
        const auto next = static_cast<uint8_t>(jpeg[end + 1]);
        if (static_cast<uint8_t>(jpeg[end]) == 0xFF && next != 0 && (next < 0xD0 || next > 0xD7)) break;
        ++end;
    }
    std::string repeated = jpeg.substr(0, end);
    for (int i = 1; i < copies; ++i) repeated += jpeg.substr(scan, end - scan);
    return repeated + jpeg.substr(end);
}

TEST(DecodeJpeg, LimitsTheScansOfAProgressivePicture) {
    // A repeated scan only draws a warning from the decoder, so a few are decoded...
    auto bitmap = DecodeJpeg(WithFirstScanRepeated(10));
    ASSERT_NE(bitmap, nullptr);
    ExpectPixel(*bitmap, 2, 2, 0x40, 0x40, 0x40);
    ExpectPixel(*bitmap, 13, 5, 0xC0, 0xC0, 0xC0);
    // ...but more than the limit are refused.
    EXPECT_EQ(DecodeJpeg(WithFirstScanRepeated(kMaxJpegScans + 1)), nullptr);
}

}  // namespace
}  // namespace kp
