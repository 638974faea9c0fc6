#pragma once
// The widths of a CIDFont by CID: /W with /DW for horizontal writing, /W2 with /DW2 for vertical writing,
// in glyph space (thousandths of text space).
//
// Both forms of a /W entry are read: "c [w1 w2 ...]" gives CIDs c, c + 1, ... their own widths, and
// "cfirst clast w" gives the whole range one width, kept as one range however many CIDs it covers. /W2 is
// read alike with three numbers (w1y vx vy) per CID. A later entry overrides an earlier one where they
// overlap. Entries that cannot be read (a wrong kind, a negative or reversed range, a short triple) are
// skipped together with what follows them in the array, as the pairing of the rest cannot be trusted.
//
// Immutable once read; lookups are safe from any thread.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/cmaps/CodeIntervals.h"
#include "engine/text/GlyphFontReader.h"

namespace kp {

// The /DW of a CIDFont without one.
inline constexpr double kDefaultCidWidth = 1000;
// The /DW2 of a CIDFont without one: vy 880, w1y -1000.
inline constexpr double kDefaultVerticalPositionY = 880;
inline constexpr double kDefaultVerticalAdvance = -1000;

class CidWidths {
public:
    // Reads /W (an array, else none) and /DW (a number, else kDefaultCidWidth) of cidFont (nullptr: none).
    void Read(const GlyphFontReader& reader, const TkpPDFDictObject* cidFont);
    // The width of cid in glyph space.
    double Width(uint32_t cid) const;

private:
    struct Run {
        uint32_t first = 0;
        size_t begin = 0;   // index of the first CID's width in values_ (array form)
        double width = 0;   // the range's width (range form)
        bool isArray = false;
    };
    double default_ = kDefaultCidWidth;
    std::vector<Run> runs_;
    std::vector<std::optional<double>> values_;  // nothing: an element that is no number (/DW applies)
    CodeIntervals intervals_;
};

// The vertical metrics of one CID in glyph space (GlyphVerticalMetrics is the same in text space).
struct CidVerticalMetrics {
    double w1y = kDefaultVerticalAdvance;
    double vx = kDefaultCidWidth / 2;
    double vy = kDefaultVerticalPositionY;
};

class CidVerticalWidths {
public:
    // Reads /W2 and /DW2 of cidFont (nullptr: none).
    void Read(const GlyphFontReader& reader, const TkpPDFDictObject* cidFont);
    // The vertical metrics of cid in glyph space; horizontalWidth gives vx when /W2 has no entry for cid.
    CidVerticalMetrics Metrics(uint32_t cid, double horizontalWidth) const;

private:
    struct Run {
        uint32_t first = 0;
        size_t begin = 0;        // index of the first CID's triple in values_ (array form)
        CidVerticalMetrics metrics;    // range form
        bool isArray = false;
    };
    double defaultVy_ = kDefaultVerticalPositionY;
    double defaultW1y_ = kDefaultVerticalAdvance;
    std::vector<Run> runs_;
    std::vector<std::optional<CidVerticalMetrics>> values_;  // nothing: a triple that cannot be read
    CodeIntervals intervals_;
};

}  // namespace kp
