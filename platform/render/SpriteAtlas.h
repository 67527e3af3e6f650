#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/render/AssetCodec.h"
#include "platform/render/Sprite.h"

namespace engine {

// A named set of shared sprites: {"type": "SpriteAtlas", "fields": {"sprites": ["Coin", "Gem"]}}.
class SpriteAtlas : public ScriptableObject {
  public:
    // The sprite of that name, or none. The atlas's sprites are shared assets.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    void Add(std::shared_ptr<Sprite> sprite) { sprites_.push_back(std::move(sprite)); }

  private:
    friend void RegisterRenderTypes();
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

template <>
struct FieldCodec<std::shared_ptr<SpriteAtlas>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<SpriteAtlas>& out, LoadContext& ctx) {
        ReadAssetReference(j, out, ctx, "sprite atlas", "Sprites");
    }
};

}  // namespace engine
