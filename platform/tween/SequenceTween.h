#pragma once
#include <memory>
#include <vector>

#include "platform/tween/TweenNode.h"

namespace engine {

// A timeline of tweens and callbacks, each at a start time. One loop lasts until the
// latest-ending item. Its items belong to it and play only as it plays.
//
// Moving forward, the span is cut at every item start, item end and callback inside it and
// played cut by cut, in time order: a large step still runs each callback at its own moment,
// sets each item's end value before anything later starts, and lets an item that follows
// another on the same property start from that item's end. At one moment: running items
// first, then callbacks, then the items that start there, each group in insertion order.
// Moving backward (yoyo) writes values only.
class SequenceTween final : public TweenNode {
  public:
    explicit SequenceTween(TweenManager& manager);

    // Editing is possible until the sequence first starts; it fails (returns false) for a
    // tween that has started, belongs to a sequence or was killed, and for the sequence itself.
    bool Insert(double at, const std::shared_ptr<TweenNode>& item);
    bool Append(const std::shared_ptr<TweenNode>& item) { return Insert(LoopDuration(), item); }
    bool Join(const std::shared_ptr<TweenNode>& item) { return Insert(lastStart_, item); }
    bool Prepend(const std::shared_ptr<TweenNode>& item);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void InsertCallback(double at, TweenCallback callback);
    void AppendCallback(TweenCallback callback) {
        InsertCallback(LoopDuration(), std::move(callback));
    }

  protected:
    double LoopDuration() const override;
    void CaptureStart() override {}
    void RenderRange(double from, double to, LoopIndex loop, bool fire) override;
    void RenderState(double at, LoopIndex loop) override;
    void RenderUnstarted() override { RewindItems(); }
    void PrepareLoop(LoopIndex loop) override;
    void OnKilled() override;

  private:
    struct Element {
        double start = 0.0;
        std::shared_ptr<TweenNode> item;                // an item, or
        std::shared_ptr<const TweenCallback> callback;  // a callback
    };

    bool Editable() const { return IsActive() && !captured() && !IsNested(); }
    bool Accepts(const std::shared_ptr<TweenNode>& item) const;
    void Shift(double seconds);
    // Loop-local time through the sequence's own ease.
    double Map(double local) const;
    std::vector<double> ItemEnds() const;
    std::vector<double> CutTimes(double from, double to, bool closed,
                                 const std::vector<double>& ends) const;
    void SweepForward(double from, double to, bool closed, bool fire);
    void SweepBackward(double from, double to);
    bool AdvanceItem(const Element& element, double end, double at, bool fire);
    void RewindItems();

    std::vector<Element> elements_;  // in insertion order
    double intervalEnd_ = 0.0;
    double lastStart_ = 0.0;
};

}  // namespace engine
