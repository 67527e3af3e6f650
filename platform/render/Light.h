/*
 * Holds a light's settings as plain values; nothing here computes lighting or checks ranges, so a
 * negative intensity or range is kept as given.
 */
#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Color.h"

namespace engine {

// Spot is the zero value, so a value-initialised LightType is Spot, while a new Light starts as
// Directional.
enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light source of the scene, kept as settings.
class Light : public Component {
  public:
    Light() = default;
    Light(const Light&) = default;

    LightType type() const { return type_; }
    void setType(LightType type) { type_ = type; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    float intensity() const { return intensity_; }
    void setIntensity(float intensity) { intensity_ = intensity; }
    float range() const { return range_; }
    void setRange(float range) { range_ = range; }
    LightShadows shadows() const { return shadows_; }
    void setShadows(LightShadows shadows) { shadows_ = shadows; }

  private:
    // Gives RegisterRenderTypes access to the private fields below, so renaming or retyping one
    // can affect it.
    friend void RegisterRenderTypes();
    LightType type_ = LightType::Directional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    LightShadows shadows_ = LightShadows::None;
};

}  // namespace engine
