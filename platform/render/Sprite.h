#pragma once
#include <memory>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/AssetCodec.h"
#include "platform/render/Texture2D.h"

namespace engine {

// A picture cut from a texture: a rectangle in pixels, a pivot and a scale (pixels per world
// unit). Images use the rectangle's size as their native size.
//
// Ownership follows the texture's rule: sprites made with Create() belong to their maker and are
// destroyed with Destroy() (which leaves the texture alone). Sprites of the asset table (data
// files, editor content, placeholders that many images show) are shared and refuse Destroy(), so
// that freeing "the sprite this image shows" can never blank every other image.
class Sprite : public ScriptableObject {
  public:
    // A data asset: {"type": "Sprite", "fields": {"texture": "Coin", "size": [64, 64],
    // "pivot": [0.5, 0.5], "pixelsPerUnit": 100}}; without a texture it gets a blank one of its
    // size, without a size it covers its whole texture.
    Sprite();
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // `rect` in texture pixels, inside the texture; `pivot` relative to the rectangle ((0.5,
    // 0.5) is its centre); pixelsPerUnit above 0. Anything else logs an error and gives none.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    static int liveCount();

    const std::shared_ptr<Texture2D>& texture() const;
    Rect rect() const;
    Rect textureRect() const { return rect(); }
    // The pivot in pixels from the rectangle's bottom-left corner, and relative to its size.
    Vector2 pivot() const {
        return {normalizedPivot_.x * rect().width, normalizedPivot_.y * rect().height};
    }
    Vector2 normalizedPivot() const { return normalizedPivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 boundsSize() const {
        return pixelsPerUnit_ > 0.0f ? rect().size() / pixelsPerUnit_ : rect().size();
    }

    bool isShared() const { return shared_; }
    bool destroyed() const { return destroyed_; }
    // Refused with an error in the log for shared sprites; a second call does nothing.
    void Destroy();

  private:
    friend void RegisterRenderTypes();

    mutable std::shared_ptr<Texture2D> texture_;
    Texture::Size size_;  // data assets: rectangle size; zero: the whole texture
    Rect rect_;
    bool hasRect_ = false;
    Vector2 normalizedPivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    bool shared_ = true;
    bool destroyed_ = false;
};

template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Sprite>& out, LoadContext& ctx) {
        ReadAssetReference(j, out, ctx, "sprite", "Sprites");
    }
};

}  // namespace engine
