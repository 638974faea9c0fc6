#include "engine/elements/TextLayout.h"

#include "engine/elements/ContentInterpreter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/Numbers.h"

namespace kp {

namespace {

constexpr float kCellWidth = 7.0f;
constexpr float kCellHeight = 14.0f;

double Finite(double value) { return std::isfinite(value) ? value : 0; }

// The position of the leftmost smallest key of a range, with keys that change as elements are exchanged:
// what a selection sort's scan finds, in logarithmic time.
class LeftmostMinimum {
public:
    explicit LeftmostMinimum(const std::vector<double>& keys) : keys_(keys) {
        size_ = 1;
        while (size_ < keys_.size()) size_ *= 2;
        tree_.assign(2 * size_, kNone);
        for (size_t i = 0; i < keys_.size(); ++i) tree_[size_ + i] = i;
        for (size_t node = size_ - 1; node >= 1; --node) tree_[node] = Better(tree_[2 * node], tree_[2 * node + 1]);
    }

    void Set(size_t index, double key) {
        keys_[index] = key;
        for (size_t node = (size_ + index) / 2; node >= 1; node /= 2) {
            tree_[node] = Better(tree_[2 * node], tree_[2 * node + 1]);
        }
    }

    // The leftmost position of the smallest key in [first, last].
    size_t Find(size_t first, size_t last) const {
        size_t best = kNone;
        size_t lo = first + size_;
        size_t hi = last + size_ + 1;
        // Nodes met from the right are combined afterwards, right to left, so that ties keep the leftmost.
        std::array<size_t, 64> right{};
        size_t rightCount = 0;
        while (lo < hi) {
            if (lo & 1) best = Better(best, tree_[lo++]);
            if (hi & 1) right[rightCount++] = tree_[--hi];
            lo /= 2;
            hi /= 2;
        }
        while (rightCount > 0) best = Better(best, right[--rightCount]);
        return best;
    }

private:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    // Of two positions, the one a left-to-right scan keeps: the later one only when its key is strictly less.
    size_t Better(size_t left, size_t right) const {
        if (left == kNone) return right;
        if (right == kNone) return left;
        if (right < left) std::swap(left, right);
        return keys_[right] < keys_[left] ? right : left;
    }

    std::vector<double> keys_;
    std::vector<size_t> tree_;
    size_t size_ = 1;
};

// nearest(): the extended-precision quotient rounded to the nearest integer, ties to even, bounded.
int64_t Cells(long double distance, float cell) {
    const int64_t cells = pw::RoundHalfEven(distance / cell);
    return std::min(cells, kMaxLayoutRepeat);
}

// What is left of one of a page's budgets: each gap takes what it asks for while anything is left.
class PageBudget {
public:
    explicit PageBudget(int64_t amount) : left_(amount) {}
    size_t Take(int64_t wanted) {
        const int64_t taken = std::clamp<int64_t>(wanted, 0, left_);
        left_ -= taken;
        return static_cast<size_t>(taken);
    }

private:
    int64_t left_;
};

void SortByPosition(TkpPDFPageElementList& elements, std::vector<double>& ys, std::vector<double>& xs) {
    const size_t n = ys.size();
    auto exchange = [&](size_t a, size_t b, LeftmostMinimum& tree, std::vector<double>& keys) {
        elements.Exchange(static_cast<int32_t>(a), static_cast<int32_t>(b));
        std::swap(ys[a], ys[b]);
        std::swap(xs[a], xs[b]);
        tree.Set(a, keys[a]);
        tree.Set(b, keys[b]);
    };
    if (n < 2) return;
    // By Y over the whole list.
    LeftmostMinimum byY(ys);
    for (size_t p = 0; p + 1 < n; ++p) {
        const size_t candidate = byY.Find(p, n - 1);
        if (candidate != p) exchange(p, candidate, byY, ys);
    }
    // By X within each run of equal Y (after the first sort equal Y values stand together).
    LeftmostMinimum byX(xs);
    size_t blockEnd = 0;
    for (size_t p = 0; p + 1 < n; ++p) {
        if (blockEnd <= p) {
            blockEnd = p;
            while (blockEnd + 1 < n && ys[blockEnd + 1] == ys[p]) ++blockEnd;
        }
        if (blockEnd == p) continue;
        const size_t candidate = byX.Find(p, blockEnd);
        if (candidate != p) exchange(p, candidate, byX, xs);
    }
}

}  // namespace

pw::TStringList LayoutTextLines(TkpPDFPageElementList& elements) {
    const auto n = static_cast<size_t>(elements.Count());
    std::vector<double> ys(n);
    std::vector<double> xs(n);
    for (size_t i = 0; i < n; ++i) {
        ys[i] = Finite(elements.Items(static_cast<int32_t>(i))->Y);
        xs[i] = Finite(elements.Items(static_cast<int32_t>(i))->X);
    }
    SortByPosition(elements, ys, xs);

    pw::TStringList lines;
    PageBudget spaces(kMaxPageSpaces);
    PageBudget emptyLines(kMaxPageEmptyLines);
    bool firstLine = true;
    size_t i = 0;
    while (i < n) {
        const auto* first = ElementAs<TkpPDFTextElement>(elements.Items(static_cast<int32_t>(i)));
        if (first == nullptr) {  // only text starts a line
            ++i;
            continue;
        }
        std::string text(spaces.Take(Cells(xs[i], kCellWidth)), ' ');
        text += first->Text;
        auto attached = std::make_unique<TkpPDFTextElement>(first->Font.PixelsPerInch());
        attached->Text = first->Text;
        attached->Font = first->Font;
        attached->PageNumber = first->PageNumber;
        attached->X = first->X;
        attached->Y = first->Y;
        attached->Color = first->Color;

        size_t previous = i;  // the last text run of the line
        size_t j = i + 1;
        for (; j < n && ys[j] == ys[i]; ++j) {
            const auto* run = ElementAs<TkpPDFTextElement>(elements.Items(static_cast<int32_t>(j)));
            if (run == nullptr) continue;  // a picture on the line adds neither text nor width
            const auto* before = static_cast<const TkpPDFTextElement*>(elements.Items(static_cast<int32_t>(previous)));
            const long double end = static_cast<long double>(xs[previous]) + int64_t{7} * before->CharCount;
            text.append(spaces.Take(Cells(xs[j] - end, kCellWidth)), ' ');
            text += run->Text;
            previous = j;
        }

        int64_t blank = 0;
        if (firstLine) {
            blank = Cells(ys[j - 1], kCellHeight);
            firstLine = false;
        } else {
            blank = Cells(static_cast<long double>(ys[j - 1]) - ys[i - 1], kCellHeight);
        }
        for (size_t k = emptyLines.Take(blank); k > 0; --k) lines.Add("");
        lines.AddObject(std::move(text), std::move(attached));
        i = j;
    }
    return lines;
}

pw::TStringList FormattedPageText(const Page& page, const pw::TextMeasurer& measurer) {
    // Text in pixels, whatever the document's own unit setting says.
    const std::unique_ptr<TkpPDFPageElementList> elements = BuildPageElements(page, pekText, muPixels, measurer);
    return LayoutTextLines(*elements);
}

}  // namespace kp
