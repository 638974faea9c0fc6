/*
 * Reads a CIDFont's /W and /W2 arrays into runs and answers width and vertical-metric lookups by
 * CID. A run is either a range with one value or an array run whose per-CID values sit next to
 * each other in values_ from its begin index. intervals_ maps each CID to the index of its run in
 * runs_. Read must come before any lookup. An entry that fails to parse stops reading, and the
 * runs already stored are kept.
 */
#include "engine/text/GlyphFontWidths.h"

#include <cmath>
#include <limits>

namespace kp {
namespace {

constexpr uint8_t kCidKeyLength = 4;  // CIDs are keyed as four-byte codes: the whole uint32_t range

// A CID from a number: a whole, non-negative value that fits 32 bits; nothing otherwise.
std::optional<uint32_t> CidOf(const GlyphFontReader& reader, const TkpPDFObject* object) {
    const auto number = reader.Number(object);
    // Negative values and values above 4294967295 are refused; the cast truncates a fraction, so
    // 3.7 gives CID 3.
    if (!number || *number < 0 || *number > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    return static_cast<uint32_t>(*number);
}

// The last CID of an array run of count entries starting at first, cut at the top of the CID range.
uint32_t LastOfRun(uint32_t first, size_t count) {
    // Summed in 64 bits, so first 4294967290 with 10 entries gives 4294967299, which is clamped to
    // 4294967295 rather than wrapping. Callers pass a count of at least one.
    const uint64_t last = static_cast<uint64_t>(first) + count - 1;
    return last > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                         : static_cast<uint32_t>(last);
}

std::optional<CidVerticalMetrics> TripleAt(const GlyphFontReader& reader, const TkpPDFArrayObject& array,
                                             int32_t at) {
    // If any of the three elements is not a finite number, the whole triple is unreadable.
    const auto w1y = reader.Number(array.Items(at));
    const auto vx = reader.Number(array.Items(at + 1));
    const auto vy = reader.Number(array.Items(at + 2));
    if (!w1y || !vx || !vy) return std::nullopt;
    return CidVerticalMetrics{*w1y, *vx, *vy};
}

}  // namespace

void CidWidths::Read(const GlyphFontReader& reader, const TkpPDFDictObject* cidFont) {
    // /DW replaces the default only when it is a finite number.
    if (const auto dw = reader.NumberEntry(cidFont, "/DW")) default_ = *dw;
    const auto* w = reader.Entry<TkpPDFArrayObject>(cidFont, "/W");
    if (w == nullptr) return;
    for (int32_t at = 0; at < w->Count();) {
        const auto first = CidOf(reader, w->Items(at));
        // Without a CID here the pairing of what follows is unknown, so reading ends and earlier
        // runs stay.
        if (!first) return;
        if (const auto* widths = reader.Get<TkpPDFArrayObject>(w->Items(at + 1))) {
            at += 2;
            // An empty array covers no CIDs and adds no run.
            if (widths->Count() == 0) continue;
            const uint32_t last = LastOfRun(*first, static_cast<size_t>(widths->Count()));
            Run run{*first, values_.size(), 0, true};
            // The 64-bit counter lets the loop end even when last is the largest uint32_t;
            // elements cut off by the clamp are not read. A non-number element is stored as
            // nothing, so Width falls back to /DW for it.
            for (uint64_t cid = *first; cid <= last; ++cid) {
                values_.push_back(reader.Number(widths->Items(static_cast<int32_t>(cid - *first))));
            }
            intervals_.Assign(kCidKeyLength, *first, last, static_cast<uint32_t>(runs_.size()));
            runs_.push_back(run);
            continue;
        }
        const auto last = CidOf(reader, w->Items(at + 1));
        const auto width = reader.Number(w->Items(at + 2));
        // A range needs an end not below its start and a numeric width: "10 20 500" gives CIDs 10
        // to 20 width 500. Anything else ends reading.
        if (!last || !width || *last < *first) return;
        at += 3;
        intervals_.Assign(kCidKeyLength, *first, *last, static_cast<uint32_t>(runs_.size()));
        runs_.push_back(Run{*first, 0, *width, false});
    }
}

double CidWidths::Width(uint32_t cid) const {
    const auto found = intervals_.Find(CharCode{cid, kCidKeyLength});
    if (!found) return default_;
    const Run& run = runs_[*found];
    if (!run.isArray) return run.width;
    // Array runs are indexed by offset: a run with first 5 and begin 3 reads CID 7 from
    // values_[5].
    return values_[run.begin + (cid - run.first)].value_or(default_);
}

void CidVerticalWidths::Read(const GlyphFontReader& reader, const TkpPDFDictObject* cidFont) {
    if (const auto* dw2 = reader.Entry<TkpPDFArrayObject>(cidFont, "/DW2")) {
        const auto vy = reader.Number(dw2->Items(0));
        // /DW2 gives vy before w1y, the reverse of the /W2 triple order; both must be numbers or
        // both defaults stay.
        const auto w1y = reader.Number(dw2->Items(1));
        if (vy && w1y) {
            defaultVy_ = *vy;
            defaultW1y_ = *w1y;
        }
    }
    const auto* w2 = reader.Entry<TkpPDFArrayObject>(cidFont, "/W2");
    if (w2 == nullptr) return;
    for (int32_t at = 0; at < w2->Count();) {
        const auto first = CidOf(reader, w2->Items(at));
        if (!first) return;
        if (const auto* triples = reader.Get<TkpPDFArrayObject>(w2->Items(at + 1))) {
            at += 2;
            // Integer division drops a trailing partial triple: 7 numbers give two CIDs.
            const int32_t count = triples->Count() / 3;
            if (count == 0) continue;
            const uint32_t last = LastOfRun(*first, static_cast<size_t>(count));
            Run run{*first, values_.size(), {}, true};
            for (uint64_t cid = *first; cid <= last; ++cid) {
                values_.push_back(TripleAt(reader, *triples, static_cast<int32_t>(cid - *first) * 3));
            }
            intervals_.Assign(kCidKeyLength, *first, last, static_cast<uint32_t>(runs_.size()));
            runs_.push_back(run);
            continue;
        }
        const auto last = CidOf(reader, w2->Items(at + 1));
        const auto metrics = TripleAt(reader, *w2, at + 2);
        if (!last || !metrics || *last < *first) return;
        // The range form uses five elements: first, last and the three numbers.
        at += 5;
        intervals_.Assign(kCidKeyLength, *first, *last, static_cast<uint32_t>(runs_.size()));
        runs_.push_back(Run{*first, 0, *metrics, false});
    }
}

CidVerticalMetrics CidVerticalWidths::Metrics(uint32_t cid, double horizontalWidth) const {
    // With no /W2 entry, vx is half the horizontal width: a width of 600 gives vx 300, with /DW2's
    // w1y and vy.
    const CidVerticalMetrics fallback{defaultW1y_, horizontalWidth / 2, defaultVy_};
    const auto found = intervals_.Find(CharCode{cid, kCidKeyLength});
    if (!found) return fallback;
    const Run& run = runs_[*found];
    if (!run.isArray) return run.metrics;
    // An unreadable triple in an array run also gets the fallback.
    return values_[run.begin + (cid - run.first)].value_or(fallback);
}

}  // namespace kp
