/*
 * Tests how base font names map to the fourteen standard fonts and how their metrics are read from
 * AFM files. StandardFontNamed accepts canonical names, common aliases and six-letter subset
 * prefixes. StandardFontMetrics must return one shared object per font, even when the first calls
 * arrive concurrently. ReadStandardFontMetrics reads one font's file under a given folder prefix
 * and gives null for any file it cannot use.
 */
#include "engine/fonts/StandardFontMetrics.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/fonts/Encodings.h"

// These tests read the AFM files of Debian's fonts-urw-base35 (scripts/setup installs it).

namespace kp::fonts {
namespace {

// A subset prefix counts only as exactly six upper-case letters and a plus sign with a name after
// it; what follows is matched as usual, aliases included. Aliases accept a comma style, as in
// Arial,Bold, and the PS and MT spellings.
TEST(StandardFonts, NamesAndAliases) {
    struct Case {
        const char* baseFont;
        std::optional<StandardFont> font;
    };
    const Case cases[] = {
        {"Helvetica", StandardFont::Helvetica},
        {"Helvetica-BoldOblique", StandardFont::HelveticaBoldOblique},
        {"Times-Roman", StandardFont::TimesRoman},
        {"Times-BoldItalic", StandardFont::TimesBoldItalic},
        {"Courier-Oblique", StandardFont::CourierOblique},
        {"Symbol", StandardFont::Symbol},
        {"ZapfDingbats", StandardFont::ZapfDingbats},
        {"Arial", StandardFont::Helvetica},
        {"Arial,Bold", StandardFont::HelveticaBold},
        {"Arial-BoldItalicMT", StandardFont::HelveticaBoldOblique},
        {"TimesNewRoman", StandardFont::TimesRoman},
        {"TimesNewRomanPS-ItalicMT", StandardFont::TimesItalic},
        {"CourierNewPSMT", StandardFont::Courier},
        {"ABCDEF+Helvetica-Bold", StandardFont::HelveticaBold},
        {"ABCDEF+Arial", StandardFont::Helvetica},
        {"ABCDE+Helvetica", std::nullopt},    // not a subset prefix
        {"abcdef+Helvetica", std::nullopt},   // not a subset prefix
        {"ABCDEF+", std::nullopt},
        {"helvetica", std::nullopt},          // names are case-sensitive
        {"Helvetica-Narrow", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(StandardFontNamed(c.baseFont), c.font) << c.baseFont;
    EXPECT_EQ(StandardFontName(StandardFont::TimesBoldItalic), "Times-BoldItalic");
    EXPECT_EQ(UrwAfmFileName(StandardFont::ZapfDingbats), "D050000L.afm");
}

// The fourteen standard fonts, walked by the coverage test.
constexpr StandardFont kAllFonts[] = {
    StandardFont::Helvetica,   StandardFont::HelveticaBold,     StandardFont::HelveticaOblique,
    StandardFont::HelveticaBoldOblique, StandardFont::TimesRoman, StandardFont::TimesBold,
    StandardFont::TimesItalic, StandardFont::TimesBoldItalic,   StandardFont::Courier,
    StandardFont::CourierBold, StandardFont::CourierOblique,    StandardFont::CourierBoldOblique,
    StandardFont::Symbol,      StandardFont::ZapfDingbats,
};

TEST(StandardFontMetrics, KnownWidths) {
    struct Case {
        StandardFont font;
        const char* glyph;
        double width;
    };
    const Case cases[] = {
        {StandardFont::Helvetica, "space", 278},     {StandardFont::Helvetica, "A", 667},
        {StandardFont::Helvetica, "i", 222},         {StandardFont::HelveticaBold, "A", 722},
        {StandardFont::TimesRoman, "space", 250},    {StandardFont::TimesRoman, "A", 722},
        {StandardFont::TimesBold, "A", 722},         {StandardFont::TimesItalic, "A", 611},
        {StandardFont::Symbol, "alpha", 631},        {StandardFont::ZapfDingbats, "a1", 974},
    };
    for (const auto& c : cases) {
        const AfmMetrics* metrics = StandardFontMetrics(c.font);
        ASSERT_NE(metrics, nullptr) << StandardFontName(c.font) << ": is fonts-urw-base35 installed?";
        EXPECT_EQ(metrics->WidthOfGlyph(c.glyph), c.width) << StandardFontName(c.font) << " " << c.glyph;
    }
    // Also reads through the lookup by code, so the font's own code 32 must carry the space width.
    EXPECT_EQ(StandardFontMetrics(StandardFont::Helvetica)->WidthOfCode(32), 278);
}

TEST(StandardFontMetrics, CourierIsMonospaced) {
    for (const auto font : {StandardFont::Courier, StandardFont::CourierBold, StandardFont::CourierOblique,
                            StandardFont::CourierBoldOblique}) {
        const AfmMetrics* metrics = StandardFontMetrics(font);
        ASSERT_NE(metrics, nullptr);
        const auto& standard = EncodingTableOf(BaseEncoding::Standard);
        for (const auto name : standard) {
            if (name.empty()) continue;
            EXPECT_EQ(metrics->WidthOfGlyph(name), 600) << StandardFontName(font) << " " << name;
        }
    }
}

TEST(StandardFontMetrics, EveryFontLoadsAndCoversItsEncoding) {
    // The text fonts have a width for every glyph of the standard encoding, Symbol and ZapfDingbats for every
    // glyph of their built-in encodings.
    for (const auto font : kAllFonts) {
        const AfmMetrics* metrics = StandardFontMetrics(font);
        ASSERT_NE(metrics, nullptr) << StandardFontName(font);
        // Symbol and ZapfDingbats are checked against their own tables, every other font against
        // Standard.
        const BaseEncoding encoding = font == StandardFont::Symbol         ? BaseEncoding::Symbol
                                      : font == StandardFont::ZapfDingbats ? BaseEncoding::ZapfDingbats
                                                                           : BaseEncoding::Standard;
        for (const auto name : EncodingTableOf(encoding)) {
            if (name.empty()) continue;
            EXPECT_TRUE(metrics->WidthOfGlyph(name)) << StandardFontName(font) << " " << name;
        }
        EXPECT_EQ(StandardFontMetrics(font), metrics) << "read once and kept";
    }
}

// Eight threads race for the first load of one font; all must get the same non-null object.
TEST(StandardFontMetrics, SameObjectFromManyThreads) {
    std::vector<const AfmMetrics*> seen(8);
    std::vector<std::thread> threads;
    for (size_t k = 0; k < seen.size(); ++k)
        threads.emplace_back([&seen, k] { seen[k] = StandardFontMetrics(StandardFont::TimesBoldItalic); });
    for (auto& thread : threads) thread.join();
    for (const auto* metrics : seen) {
        EXPECT_NE(metrics, nullptr);
        EXPECT_EQ(metrics, seen[0]);
    }
}

// The prefix ends in a slash, like the one in the first call, and each font is looked for under
// its URW file name inside it.
TEST(StandardFontMetrics, MissingOrBadFilesGiveNoMetrics) {
    EXPECT_EQ(ReadStandardFontMetrics(StandardFont::Helvetica, "/nonexistent/urw-base35/"), nullptr);

    // The process id keeps parallel runs of the suite from sharing one folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("pagewren-fonts-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string prefix = folder.string() + "/";
    // Helvetica's file is a folder; Times's holds no character metrics; Courier's is too large;
    // Symbol's is a small valid file.
    std::filesystem::create_directories(folder / "NimbusSans-Regular.afm");
    std::ofstream(folder / "NimbusRoman-Regular.afm") << "StartFontMetrics 4.1\nFontName Junk\n";
    {
        // The inner scope closes the stream, so the file is complete before it is read.
        std::ofstream big(folder / "NimbusMonoPS-Regular.afm");
        big << "C 32 ; WX 600 ; N space ;\n";
        // One line plus kMaxAfmFileBytes spaces puts the file past the limit by the length of that
        // line.
        big << std::string(kMaxAfmFileBytes, ' ');
    }
    std::ofstream(folder / "StandardSymbolsPS.afm") << "C 32 ; WX 250 ; N space ;\n";

    EXPECT_EQ(ReadStandardFontMetrics(StandardFont::Helvetica, prefix), nullptr) << "a folder";
    EXPECT_EQ(ReadStandardFontMetrics(StandardFont::TimesRoman, prefix), nullptr) << "no widths";
    EXPECT_EQ(ReadStandardFontMetrics(StandardFont::Courier, prefix), nullptr) << "too large";
    const auto symbol = ReadStandardFontMetrics(StandardFont::Symbol, prefix);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->WidthOfCode(32), 250);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kp::fonts
