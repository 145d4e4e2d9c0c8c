#pragma once
// The layout system's rebuild: which rectangles wait for a new layout, and the two passes.
//
// MarkLayoutForRebuild(rect) walks up from the rectangle through the parents that carry an
// enabled layout group and marks the outermost one (or the rectangle itself, if it controls a
// layout). The canvas rebuilds its marked layouts in the frame's Layout stage:
//   size pass, horizontal:  CalculateLayoutInputHorizontal, children before parents;
//   placement, horizontal:  SetLayoutHorizontal, parents before children;
//   then the same two for the vertical axis.

#include "engine/scene/Ref.h"

#include <vector>

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

    static void MarkLayoutForRebuild(RectTransform& rect);
    // Marks every layout group at or below the rectangle (after a canvas resize).
    static void MarkTreeForRebuild(RectTransform& rect);
    // Rebuilds the marked layouts at or below `root`, after checking its groups for changes.
    static void RebuildDirty(RectTransform& root);
    // Runs both passes on the rectangle's subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    static bool IsMarked(const RectTransform& rect);

private:
    static std::vector<Ref<RectTransform>>& Marked();
};

} // namespace engine
