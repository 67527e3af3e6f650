/*
 * Plays a list of items and callbacks along one timeline by turning each time step into sweeps
 * over that list. Edits fill the list until the sequence has captured its start; from then on
 * RenderRange maps a step through the yoyo direction and the ease and hands it to a forward or a
 * backward sweep. RenderState instead rewinds the items and sweeps silently up to the wanted time.
 * Sweeps run callbacks and items that may act on this sequence, so they compare Generation before
 * and after and stop as soon as it differs.
 */
#include "platform/tween/SequenceTween.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace engine {

SequenceTween::SequenceTween(TweenManager& manager) : TweenNode(manager) {
    SetEase(Ease::Linear);
}

bool SequenceTween::Accepts(const std::shared_ptr<TweenNode>& item) const {
    return Editable() && item && item.get() != this && item->CanJoin(*this);
}

bool SequenceTween::Insert(double at, const std::shared_ptr<TweenNode>& item) {
    if (!Accepts(item)) {
        return false;
    }
    // Once nested, an item that is itself a sequence stops being Editable, so nothing more can be
    // placed in it.
    item->MarkNested();
    lastStart_ = std::max(0.0, at);
    elements_.push_back({lastStart_, item, nullptr});
    return true;
}

// The check comes before the shift, so a refused item leaves the timeline where it was. Insert
// then sets lastStart_ to 0, and a following Join starts together with the prepended item.
bool SequenceTween::Prepend(const std::shared_ptr<TweenNode>& item) {
    if (!Accepts(item)) {
        return false;
    }
    Shift(item->FullDuration());
    return Insert(0.0, item);
}

void SequenceTween::AppendInterval(double seconds) {
    if (Editable()) {
        // With items ending at 2, an interval of 0.5 puts intervalEnd_ at 2.5, so the next Append
        // starts there though no element fills the gap.
        intervalEnd_ = LoopDuration() + std::max(0.0, seconds);
    }
}

void SequenceTween::PrependInterval(double seconds) {
    if (Editable()) {
        Shift(std::max(0.0, seconds));
    }
}

void SequenceTween::InsertCallback(double at, TweenCallback callback) {
    // lastStart_ stays as it is, so a Join after a callback still lines up with the last tween.
    if (Editable() && callback) {
        elements_.push_back({std::max(0.0, at), nullptr,
                             std::make_shared<const TweenCallback>(std::move(callback))});
    }
}

void SequenceTween::Shift(double seconds) {
    for (Element& e : elements_) {
        e.start += seconds;
    }
    intervalEnd_ += seconds;
    lastStart_ += seconds;
}

double SequenceTween::LoopDuration() const {
    double end = intervalEnd_;
    for (const Element& e : elements_) {
        end = std::max(end, e.item ? e.start + e.item->FullDuration() : e.start);
    }
    return end;
}

// The ease bends the playhead of the whole timeline: with length 4 and InQuad, local time 2 is
// progress 0.5, eased to 0.25, so it maps to 1. The result is not clamped, and an empty timeline
// skips the division by its length.
double SequenceTween::Map(double local) const {
    if (ease().IsLinear()) {
        return local;
    }
    const double length = LoopDuration();
    return length > 0.0 ? length * ease().Evaluate(static_cast<float>(local / length)) : local;
}

void SequenceTween::RenderRange(double from, double to, LoopIndex loop, bool fire) {
    const bool backward = loopType() == LoopType::Yoyo && loop % 2 == 1;
    const double length = LoopDuration();
    // On a yoyo's odd loops time runs from the end: with length 2 and a linear ease, the step 0 to
    // 0.5 becomes 2 to 1.5.
    const double a = Map(backward ? length - from : from);
    const double b = Map(backward ? length - to : to);
    const bool closed = TakeFreshLoop() && !backward;
    // A closed sweep takes in its starting point as well, so a step of no length still plays what
    // sits at that moment. An ease that dips can make b less than a on a forward loop too, so the
    // mapped times choose the sweep.
    if (b > a || (b == a && closed)) {
        SweepForward(a, b, closed, fire && !backward);
    } else if (b < a) {
        SweepBackward(a, b);
    }
}

void SequenceTween::RenderState(double at, LoopIndex loop) {
    RewindItems();
    const bool backward = loopType() == LoopType::Yoyo && loop % 2 == 1;
    const double target = Map(backward ? LoopDuration() - at : at);
    if (target > 0.0) {
        SweepForward(0.0, target, true, false);
    }
}

// Restart and incremental loops replay the timeline from its start values; a yoyo's
// backward pass has already brought every item back.
void SequenceTween::PrepareLoop(LoopIndex loop) {
    (void)loop;
    if (loopType() != LoopType::Yoyo) {
        RewindItems();
    }
}

void SequenceTween::OnKilled() {
    for (const Element& e : elements_) {
        if (e.item) {
            e.item->KillSilently();
        }
    }
}

std::vector<double> SequenceTween::ItemEnds() const {
    std::vector<double> ends(elements_.size(), 0.0);
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const Element& e = elements_[i];
        ends[i] = e.item ? e.start + e.item->FullDuration() : e.start;
    }
    return ends;
}

// Without `closed` the start is left out, since the step before ended there. For items at 0 to 1
// and 1 to 3, an open step from 0.5 to 2 gives the cuts 1 and 2; the shared time 1 appears once.
std::vector<double> SequenceTween::CutTimes(double from, double to, bool closed,
                                            const std::vector<double>& ends) const {
    std::vector<double> times;
    if (closed) {
        times.push_back(from);
    }
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        for (const double t : {elements_[i].start, ends[i]}) {
            if (t > from && t < to) {
                times.push_back(t);
            }
        }
    }
    times.push_back(to);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

bool SequenceTween::AdvanceItem(const Element& element, double end, double at, bool fire) {
    const std::uint64_t generation = Generation();
    TweenNode& item = *element.item;
    if (item.IsActive()) {
        // At its end an item gets its exact duration, because subtracting the start again can miss
        // it by a rounding error: 0.1 + 0.2 - 0.1 is not quite 0.2.
        item.AdvanceTo(at >= end ? item.FullDuration() : at - element.start, fire);
    }
    return Generation() == generation;
}

void SequenceTween::SweepForward(double from, double to, bool closed, bool fire) {
    const std::uint64_t generation = Generation();
    const std::vector<double> ends = ItemEnds();
    double previous = from;
    bool first = closed;
    for (const double cut : CutTimes(from, to, closed, ends)) {
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            const Element& e = elements_[i];
            // An item that ended by the previous cut is left alone, so it cannot overwrite a later
            // item on the same property.
            if (e.item && e.start < cut && ends[i] > previous &&
                !AdvanceItem(e, ends[i], cut, fire)) {
                return;
            }
        }
        for (const Element& e : elements_) {
            const bool due = (e.start > previous && e.start <= cut) || (first && e.start == cut);
            if (e.callback && due && fire) {
                // This copy of the pointer keeps the function alive while it runs.
                const auto callback = e.callback;
                (*callback)();
                if (Generation() != generation) {
                    return;
                }
            }
        }
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            const Element& e = elements_[i];
            if (e.item && e.start == cut && !AdvanceItem(e, ends[i], cut, fire)) {
                return;
            }
        }
        previous = cut;
        first = false;
    }
}

// Later items first, so that where two touch the same property the earlier one, which owns
// it at the new time, writes last.
void SequenceTween::SweepBackward(double from, double to) {
    const std::uint64_t generation = Generation();
    std::vector<std::size_t> order(elements_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return elements_[a].start > elements_[b].start ||
               (elements_[a].start == elements_[b].start && a > b);
    });
    for (const std::size_t i : order) {
        const Element& e = elements_[i];
        if (!e.item || !e.item->IsActive() || e.start > from) {
            continue;
        }
        // Going back from 3 to 1, an item at 2 clamps to its start, while one spanning 0 to 2 goes
        // to its middle.
        e.item->RewindTo(std::clamp(to - e.start, 0.0, e.item->FullDuration()));
        if (Generation() != generation) {
            return;
        }
    }
}

void SequenceTween::RewindItems() {
    // An infinite `from` lets no item be skipped for starting too late, and a target of 0 clamps
    // each one to its start.
    SweepBackward(std::numeric_limits<double>::infinity(), 0.0);
}

}  // namespace engine
