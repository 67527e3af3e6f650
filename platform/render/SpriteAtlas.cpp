/*
 * Looks up a sprite by name in list order: empty entries are skipped and the first match wins.
 */
#include "platform/render/SpriteAtlas.h"

namespace engine {

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : sprites_) {
        if (sprite && sprite->name() == name) {
            return sprite;
        }
    }
    return nullptr;
}

}  // namespace engine
