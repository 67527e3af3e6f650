#pragma once
#include <memory>

#include "platform/render/Sprite.h"

namespace RavoAds {

// Frees a downloaded ad picture (its texture, then the sprite) once nothing shows it; the
// pictures are made by code, so nothing else frees them. Empty or shared sprites are left.
inline void ReleaseAdImage(std::shared_ptr<engine::Sprite>& sprite) {
    if (sprite && !sprite->isShared() && !sprite->destroyed()) {
        if (const auto& texture = sprite->texture(); texture && !texture->isShared()) {
            texture->Destroy();
        }
        sprite->Destroy();
    }
    sprite.reset();
}

}  // namespace RavoAds
