/*
 * Creates sprites cut from a texture, works out their rectangle and texture on request, and
 * destroys the ones that are not shared. Create checks its input and returns null with a logged
 * error on failure. A sprite that was not made by Create has no rectangle of its own and falls
 * back on its size or texture.
 */
#include "platform/render/Sprite.h"

#include <cmath>
#include <string>

#include "platform/engine/Debug.h"

namespace engine {

namespace {
// Raised by Create and lowered by Destroy.
int live = 0;

// Touching the far edge is allowed: x 32 with width 32 fits a texture 64 wide. A NaN fails its
// comparison and is rejected.
bool Inside(Rect rect, const Texture2D& texture) {
    return rect.x >= 0.0f && rect.y >= 0.0f && rect.width >= 0.0f && rect.height >= 0.0f &&
           rect.xMax() <= static_cast<float>(texture.width()) &&
           rect.yMax() <= static_cast<float>(texture.height());
}
}  // namespace

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture || texture->destroyed()) {
        Debug::LogError("Sprite.Create: no texture");
        return nullptr;
    }
    if (!Inside(rect, *texture) || !(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
        Debug::LogError("Sprite.Create: the rectangle must lie inside the " +
                        std::to_string(texture->width()) + " x " +
                        std::to_string(texture->height()) +
                        " texture and pixels per unit must be above 0");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->hasRect_ = true;
    sprite->normalizedPivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->shared_ = false;
    ++live;
    return sprite;
}

int Sprite::liveCount() {
    return live;
}

const std::shared_ptr<Texture2D>& Sprite::texture() const {
    // Makes a texture of the sprite's size on first request and keeps it, so later calls return
    // the same one. After Destroy the result stays null.
    if (!texture_ && !destroyed_) {
        texture_ = std::make_shared<Texture2D>();
        texture_->Reinitialize(size_.width, size_.height);
        texture_->setName(name());
    }
    return texture_;
}

Rect Sprite::rect() const {
    if (hasRect_) {
        return rect_;
    }
    // One positive side is enough for size_ to win over the texture.
    if (size_.width > 0 || size_.height > 0 || !texture_) {
        return {0.0f, 0.0f, static_cast<float>(size_.width), static_cast<float>(size_.height)};
    }
    return {0.0f, 0.0f, static_cast<float>(texture_->width()),
            static_cast<float>(texture_->height())};
}

void Sprite::Destroy() {
    // A repeated call must stop here, or live would drop twice for one sprite.
    if (destroyed_) {
        return;
    }
    if (shared_) {
        Debug::LogError("Destroying the shared sprite '" + name() +
                        "' is refused: other images still show it");
        return;
    }
    destroyed_ = true;
    texture_.reset();
    --live;
    MarkDead();
}

}  // namespace engine
