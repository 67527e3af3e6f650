#pragma once
// A texture drawn in its rectangle (a camera's picture), through a sub-rectangle of it.
#include <memory>

#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Texture2D;

class RawImage final : public Graphic {
  public:
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
    // The part of the texture shown, in 0..1 texture coordinates.
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect r) { uvRect_ = r; }

    // Texture pixels times the shown part; no change without the render layer's sizes.
    void SetNativeSize() override;

    std::string typeName() const override { return "RawImage"; }
    static void RegisterType();

  private:
    std::shared_ptr<Texture2D> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
