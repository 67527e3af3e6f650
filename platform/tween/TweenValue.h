#pragma once
#include <functional>

namespace engine {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

// The property side of a tween: reads its start through a getter and writes each step through
// a setter. The tween owns the timing; a value only maps progress to a written value.
class TweenValue {
  public:
    virtual ~TweenValue() = default;

    // Reads the start value (when the tween starts, after its delay); a relative end is taken
    // as an offset from it.
    virtual void Capture(bool relative) = 0;
    // The "from" form: the current value becomes the end, the given one the start, and the
    // start is written at once. False when this kind of value has no such form.
    virtual bool CaptureFrom(bool relative) {
        (void)relative;
        return false;
    }
    // Writes the value at eased progress `progress`. `cycle` counts the loops already completed
    // by an incremental tween, whose values build on each other; it is 0 otherwise.
    virtual void Apply(float progress, int cycle) = 0;
    // Write exactly the start or end value of a cycle, free of rounding in the interpolation.
    virtual void ApplyStart(int cycle) = 0;
    virtual void ApplyEnd(int cycle) = 0;
};

}  // namespace engine
