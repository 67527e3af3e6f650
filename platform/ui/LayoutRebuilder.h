#pragma once
// Runs automatic layout over a tree of rectangles. A mark finds the layout root (the topmost
// enclosing layout group) and queues it; queued roots are rebuilt in the next frame's input
// phase or at the end of the current frame. A rebuild computes horizontal sizes bottom-up,
// sets widths top-down, then does the same for heights, so a group can use the widths its
// children got when it works out their heights.

namespace engine {

class RectTransform;

class LayoutRebuilder {
  public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Lays out `layoutRoot` and everything it controls now.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    static void Rebuild(RectTransform& layoutRoot);
};

}  // namespace engine
