#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Exception.h"
#include "platform/ScreenFonts.h"
#include "platform/ScreenTextMeasurer.h"

namespace pw {
namespace {

TFont Font(const std::string& name, FontStyles style, int height) {
    TFont font;
    font.SetName(name);
    font.SetStyle(style);
    font.SetHeight(height);
    return font;
}

double Width(const std::string& name, FontStyles style, int height, std::string_view text) {
    return ScreenTextMeasurer().TextWidth(Font(name, style, height), text);
}

// Widths measured with FreeType 2.12 and fonts-liberation2 2.1.5. A change here means that an update of
// FreeType or of the font package changed the metrics, and with them the layout of every converted page.
TEST(ScreenTextMeasurer, PinnedWidthsOfHello) {
    struct Row {
        const char* name;
        FontStyles style;
        int height;
        double width;
    } rows[] = {
        {"Arial", 0, -16, 35},
        {"Arial", 0, -13, 29},
        {"Arial", fsBold, -16, 39},
        {"Arial", fsBold | fsItalic, -13, 32},
        {"Times New Roman", 0, -16, 32},
        {"Times New Roman", 0, -13, 28},
        {"Times New Roman", fsItalic, -16, 34},
        {"Times New Roman", fsItalic, -13, 30},
        {"Courier New", 0, -16, 50},
        {"Courier New", 0, -13, 40},
        {"Courier New", fsBold | fsItalic, -16, 50},
        {"Courier New", fsBold, -13, 40},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Width(row.name, row.style, row.height, "Hello"), row.width)
            << row.name << " style " << int{row.style} << " height " << row.height;
    }
}

TEST(ScreenTextMeasurer, EachFaceMeasuresWithItsLiberationFamily) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    for (FontStyles style : {FontStyles{0}, FontStyles{fsBold | fsItalic}}) {
        const double sans = Width("Arial", style, -16, text);
        const double serif = Width("Times New Roman", style, -16, text);
        const double mono = Width("Courier New", style, -16, text);
        ASSERT_EQ(std::set<double>({sans, serif, mono}).size(), 3u) << "the test text must tell the families apart";

        struct Row {
            const char* name;
            double expected;
        } rows[] = {
            {"Courier New", mono},  {"Lucida Console", mono}, {"Times New Roman", serif}, {"Georgia", serif},
            {"Arial Black", sans},  {"Comic Sans MS", sans},  {"Impact", sans},           {"Segoe UI", sans},
            {"Symbol", sans},       {"Tahoma", sans},         {"Trebuchet MS", sans},     {"Verdana", sans},
            {"Webdings", sans},     {"Wingdings", sans},      {"courier new", mono},      {"TIMES NEW ROMAN", serif},
            {"Pagewren Unknown Face", sans}, {"", sans},      {"DejaVu Sans", sans},      {"Liberation Mono", sans},
            {"CourierNew", sans},
        };
        for (const Row& row : rows) {
            EXPECT_EQ(Width(row.name, style, -16, text), row.expected) << '"' << row.name << "\" style " << int{style};
        }
    }
}

TEST(ScreenTextMeasurer, PixelHeights) {
    const std::string text = "Hello, World";
    for (const char* name : {"Arial", "Times New Roman", "Courier New"}) {
        SCOPED_TRACE(name);
        // A cell height includes the space above and below the em, so the em is smaller.
        for (int height : {13, 16, 40}) {
            EXPECT_LT(Width(name, 0, height, text), Width(name, 0, -height, text)) << height;
        }
        // Zero asks for the size of a new font, never for a zero-sized face.
        EXPECT_EQ(Width(name, 0, 0, text), ScreenTextMeasurer().TextWidth(Font(name, 0, TFont().Height()), text));
        EXPECT_EQ(Width(name, 0, 0, text), Width(name, 0, -11, text));
        // Sizes round to at least one pixel and at most the largest size FreeType sets.
        EXPECT_GT(Width(name, 0, 1, text), 0);
        EXPECT_EQ(Width(name, 0, 1, text), Width(name, 0, -1, text));
        const double largest = Width(name, 0, -65535, text);
        EXPECT_GT(largest, Width(name, 0, -1000, text));
        EXPECT_EQ(Width(name, 0, INT_MIN, text), largest);
        EXPECT_EQ(Width(name, 0, INT_MAX, text), largest);
    }
    // A cell height of 16 in Liberation Sans: 16 * 2048 / (1854 + 434) = 14.3, an em of 14 pixels.
    EXPECT_EQ(Width("Arial", 0, 16, "Hello"), Width("Arial", 0, -14, "Hello"));
}

TEST(ScreenTextMeasurer, EmptyTextAndMissingGlyphs) {
    for (const TFont& font :
         {Font("Arial", 0, -16), Font("Pagewren Unknown Face", fsBold, 0), Font("Courier New", 0, 9)}) {
        EXPECT_EQ(ScreenTextMeasurer().TextWidth(font, ""), 0);
    }
    // The five bytes Windows-1252 leaves undefined and the control characters have no glyph in the face:
    // each advances by the missing-glyph box, 1536/2048 em (12 pixels at 16).
    for (const char* missing : {"\x81", "\x8D", "\x8F", "\x90", "\x9D", "\x01", "\x1F"}) {
        EXPECT_EQ(Width("Arial", 0, -16, missing), 12) << int{static_cast<unsigned char>(missing[0])};
    }
    EXPECT_EQ(Width("Arial", 0, -16, std::string_view("\0", 1)), 12);
    // A run measures as the sum of its bytes, the upper half of the code page included.
    std::string all;
    double sum = 0;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
        sum += Width("Times New Roman", fsItalic, -15, all.substr(all.size() - 1));
    }
    EXPECT_EQ(Width("Times New Roman", fsItalic, -15, all), sum);
    EXPECT_EQ(Width("Arial", 0, -16, "\xE9\x80"), 18) << "e acute and the euro sign, 9 pixels each";
}

TEST(ScreenTextMeasurer, LocatesExactlyTheAskedFace) {
    std::set<std::string> paths;
    for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"}) {
        for (const char* style : {"Regular", "Bold", "Italic", "Bold Italic"}) {
            const FontFile file = LocateFontFile(family, style);
            paths.insert(file.path);
            EXPECT_EQ(file.index, 0);
        }
    }
    EXPECT_EQ(paths.size(), 12u) << "a file of its own for each family and style";
    EXPECT_THAT(LocateFontFile("Liberation Sans", "Bold Italic").path,
                ::testing::EndsWith("/LiberationSans-BoldItalic.ttf"));

    // fontconfig offers a substitute for these (DejaVu Sans for an unknown family, the regular face for a
    // missing style); the measurer must refuse it rather than measure with a much wider face.
    struct Row {
        const char *family, *style, *named;
    } rows[] = {
        {"Pagewren Missing Family", "Regular", "\"Pagewren Missing Family Regular\""},
        {"DejaVu Sans", "Italic", "\"DejaVu Sans Italic\""},
        {"Liberation Sans", "Condensed Black", "\"Liberation Sans Condensed Black\""},
    };
    for (const Row& row : rows) {
        try {
            LocateFontFile(row.family, row.style);
            ADD_FAILURE() << row.family << " " << row.style << " was found";
        } catch (const Exception& e) {
            EXPECT_THAT(e.Message(), ::testing::StartsWith(std::string("The font ") + row.named + " is not installed"));
            EXPECT_THAT(e.Message(), ::testing::EndsWith("install the package fonts-liberation2"));
        }
    }
}

TEST(ScreenFonts, InstalledFontsAreTheFixedSortedList) {
    const std::vector<std::string>& fonts = InstalledScreenFonts();
    EXPECT_TRUE(std::adjacent_find(fonts.begin(), fonts.end(), [](const std::string& a, const std::string& b) {
                    return !(a < b);
                }) == fonts.end())
        << "strictly ascending in byte order";
    for (const char* name : {"Arial", "Arial Black", "Comic Sans MS", "Courier New", "Georgia", "Impact",
                             "Lucida Console", "Segoe UI", "Symbol", "Tahoma", "Times New Roman", "Trebuchet MS",
                             "Verdana", "Webdings", "Wingdings"}) {
        EXPECT_TRUE(std::binary_search(fonts.begin(), fonts.end(), std::string(name))) << name;
    }
    EXPECT_EQ(&fonts, &InstalledScreenFonts()) << "one list for the process";
}

// Fresh measurers, so that the threads race on filling the cache, one of them also on its starting over.
TEST(ScreenTextMeasurer, ConcurrentMeasuringMatchesSerial) {
    struct Case {
        TFont font;
        std::string text;
    };
    std::vector<Case> cases;
    for (const char* name : {"Arial", "Times New Roman", "Courier New", "Verdana"}) {
        for (int style = 0; style < 4; ++style) {
            for (int height : {-7, -9, -12, -17, -24, 0, 11, 19}) {
                cases.push_back({Font(name, static_cast<FontStyles>(style), height), "Concurrent text \xE0 la carte"});
            }
        }
    }
    const FreeTypeTextMeasurer serialMeasurer;
    std::vector<double> serial;
    for (const Case& c : cases) serial.push_back(serialMeasurer.TextWidth(c.font, c.text));

    for (size_t maxTables : {FreeTypeTextMeasurer::kDefaultMaxTables, size_t{3}}) {
        const FreeTypeTextMeasurer shared(maxTables);
        std::vector<std::vector<double>> results(4, std::vector<double>(cases.size()));
        std::vector<std::thread> threads;
        for (size_t t = 0; t < results.size(); ++t) {
            threads.emplace_back([&, t] {
                // Each thread walks the cases from another starting point, several times.
                for (int round = 0; round < 3; ++round) {
                    for (size_t k = 0; k < cases.size(); ++k) {
                        const size_t i = (k + t * cases.size() / 4) % cases.size();
                        results[t][i] = shared.TextWidth(cases[i].font, cases[i].text);
                    }
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (size_t t = 0; t < results.size(); ++t) {
            EXPECT_EQ(results[t], serial) << "thread " << t << ", at most " << maxTables << " tables";
        }
    }
}

}  // namespace
}  // namespace pw
