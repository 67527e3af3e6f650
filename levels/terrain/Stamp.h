#pragma once
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// A level template's pre-carving: when the level is built it cuts a disc, or clears a
// rectangle that turns with the object, out of the regions near it.
class Stamp : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Stamp";
    enum class CutterType { Circle = 0, Rectangle = 1 };
    // The cleared rectangle is this share of `size`, centred on the stamp.
    static constexpr float kRectangleShare = 0.7f;

    CutterType cutterType = CutterType::Circle;
    float radius = 1.0f;
    // Width and height of the rectangle along the object's own right and up axes; the
    // object's scale is ignored.
    engine::Vector2 size{1.0f, 1.0f};

    void Start() override;

    // Cuts every region within the one-off band: a round cut with `radius` for a circle,
    // otherwise the quadrilateral of the four corners.
    void Cut();

    engine::Vector3 leftTop() const;
    engine::Vector3 rightTop() const;
    engine::Vector3 rightBottom() const;
    engine::Vector3 leftBottom() const;

  private:
    void CutRectangle() const;
};
