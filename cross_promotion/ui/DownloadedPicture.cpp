/*
 * Keeps one downloaded texture and the sprite over it as a pair: showing a new picture replaces
 * both, and releasing or destroying the holder frees both.
 */
#include "cross_promotion/ui/DownloadedPicture.h"

#include <utility>

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"

namespace CrossPromotion::UI {

DownloadedPicture::~DownloadedPicture() {
    Free();
}

bool DownloadedPicture::Show(engine::Image& image, std::shared_ptr<engine::Texture2D> texture) {
    std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(texture,
                               engine::Rect(0, 0, static_cast<float>(texture->width()),
                                            static_cast<float>(texture->height())),
                               {0.5f, 0.5f});
    if (!sprite) {
        texture->Destroy();
        return false;
    }
    // The old pair goes only once the new sprite exists, so a failed Show keeps the earlier
    // picture.
    Free();
    texture_ = std::move(texture);
    sprite_ = std::move(sprite);
    image.setSprite(sprite_);
    return true;
}

void DownloadedPicture::Release(engine::Image* image) {
    // A sprite that someone else has put on the image since then is left in place.
    if (image && sprite_ && image->sprite() == sprite_) {
        image->setSprite(nullptr);
    }
    Free();
}

// Emptying both pointers makes a second call harmless, as when the destructor follows Release.
void DownloadedPicture::Free() {
    if (sprite_) {
        sprite_->Destroy();
        sprite_.reset();
    }
    if (texture_) {
        texture_->Destroy();
        texture_.reset();
    }
}

}  // namespace CrossPromotion::UI
