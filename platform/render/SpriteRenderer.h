/*
 * Holds what drawing a sprite needs as plain state: a sprite, a tint and two mirror flags. The
 * setters overwrite it unchecked, and nothing here draws.
 */
#pragma once
#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

// Draws a sprite in the world, tinted by a colour (alpha included) and optionally mirrored.
class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer() = default;
    // Copies the pointer, not the picture: both renderers then show the same Sprite object until
    // one is given another.
    SpriteRenderer(const SpriteRenderer&) = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }

  private:
    friend void RegisterRenderTypes();
    // Null until set, so callers of sprite() must allow for none.
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
