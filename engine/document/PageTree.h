#pragma once
// PageTree: the document's pages in document order, flattened from the catalog's page tree. The walk
// copies the inheritable attributes (/Rotate, /MediaBox, /Resources, /CropBox) down into every page
// dictionary and brings everything a page refers to, except its annotations, into the store.
//
// Ownership: the page objects belong to the resolver's store; the tree holds views of them.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/document/DocumentTypes.h"
#include "engine/document/ObjectResolver.h"
#include "engine/document/WalkGuard.h"

namespace kp {

// Pixels per inch of the screen the page sizes in pixels are meant for, unless the caller sets another.
inline constexpr int kDefaultPixelsPerInch = 96;

class PageTree {
public:
    // Walks the tree whose root is object rootNumber. Raises EUnexpectedError for a node without a /Type or
    // of another type, a loop, a shared subtree or a tree deeper than kMaxPageTreeDepth.
    void Read(int32_t rootNumber, ObjectResolver& resolver);

    const std::vector<TkpPDFIndirectObject*>& Pages() const { return pages_; }
    int32_t Count() const { return static_cast<int32_t>(pages_.size()); }
    // Hands the page list over when the load ends (to the loaded document, which answers page questions).
    std::vector<TkpPDFIndirectObject*> TakePages() { return std::exchange(pages_, {}); }

private:
    void ReadNode(int32_t objectNumber, const TkpPDFDictObject* inherited, int depth, ObjectResolver& resolver);

    std::vector<TkpPDFIndirectObject*> pages_;
    // Intermediate nodes met during the walk.
    WalkGuard<int32_t> nodes_{kMaxPageTreeDepth};
};

}  // namespace kp
