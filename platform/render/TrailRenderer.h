#pragma once
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace engine {

// The fading ribbon behind a moving object: colours at its head and tail, how long a point
// stays, and whether new points are laid. Clear() drops the points laid so far (recorded).
class TrailRenderer : public Renderer {
  public:
    TrailRenderer() = default;
    // A copy lays its own ribbon: it starts with no points cleared.
    TrailRenderer(const TrailRenderer& other);

    Color startColor() const { return startColor_; }
    void setStartColor(Color color) { startColor_ = color; }
    Color endColor() const { return endColor_; }
    void setEndColor(Color color) { endColor_ = color; }
    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    float startWidth() const { return startWidth_; }
    void setStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float width) { endWidth_ = width; }
    bool emitting() const { return emitting_; }
    void setEmitting(bool on) { emitting_ = on; }

    void Clear() { ++clearCount_; }
    int clearCount() const { return clearCount_; }

  private:
    friend void RegisterRenderTypes();
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    float time_ = 5.0f;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    bool emitting_ = true;
    int clearCount_ = 0;
};

}  // namespace engine
