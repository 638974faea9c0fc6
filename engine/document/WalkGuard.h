#pragma once
// The bookkeeping that every walk of a structure in the file shares: the nodes it has met, and how deep it
// may go. Hostile files make trees loop, share subtrees or nest without end; each walk names its own bound
// below and decides what a node met twice means (an error, or nothing more to do).

#include <climits>
#include <unordered_set>

namespace kp {

// Deepest level (the root is level 0) each walk accepts.
// Page trees: real documents stay a handful of levels deep; the bound keeps the recursive walk's stack small.
inline constexpr int kMaxPageTreeDepth = 255;
// Name trees are balanced, so even very large ones are a few levels deep.
inline constexpr int kMaxNameTreeDepth = 64;
// Form fields nest a few levels; qualified names repeat every ancestor's name, so depth also bounds them.
inline constexpr int kMaxFieldTreeDepth = 63;
// Deep resolution (used for /Encrypt): encryption dictionaries nest only a level or two.
inline constexpr int kMaxDeepResolveDepth = 64;
// For walks that keep their path on an explicit stack and need no depth bound (outlines, the load walk).
inline constexpr int kUnboundedDepth = INT_MAX;

template <typename Node, typename Hash = std::hash<Node>>
class WalkGuard {
public:
    explicit WalkGuard(int maxDepth) : maxDepth_(maxDepth) {}

    // True the first time a node is met in this walk.
    bool FirstVisit(const Node& node) { return met_.insert(node).second; }
    // Walks that guard only the path from the root (a node may recur on another branch) forget on the way back.
    void Forget(const Node& node) { met_.erase(node); }
    bool TooDeep(int depth) const { return depth > maxDepth_; }
    void Clear() { met_.clear(); }

private:
    int maxDepth_;
    std::unordered_set<Node, Hash> met_;
};

}  // namespace kp
