#pragma once
// A picture downloaded for one cell or widget: the texture and the sprite made over it, both
// owned here and freed when replaced or released. The placeholder a template carries is shared
// by every copy of it, so only what this object made is ever destroyed.
#include <memory>

namespace engine {
class Image;
class Sprite;
class Texture2D;
}  // namespace engine

namespace CrossPromotion::UI {

class DownloadedPicture {
  public:
    DownloadedPicture() = default;
    // The picture belongs to the component that downloaded it: a copy (a cell made from a
    // template) starts without one, and assigning leaves what this one holds.
    DownloadedPicture(const DownloadedPicture&) {}
    DownloadedPicture& operator=(const DownloadedPicture&) { return *this; }
    ~DownloadedPicture();

    // Puts `texture` on `image` through a sprite of its whole area, freeing the picture shown
    // before. False, with the texture destroyed and `image` unchanged, when no sprite can be made.
    bool Show(engine::Image& image, std::shared_ptr<engine::Texture2D> texture);
    // Takes the picture off `image` (when it still shows it) and frees it.
    void Release(engine::Image* image);

    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }
    const std::shared_ptr<engine::Sprite>& sprite() const { return sprite_; }

  private:
    void Free();

    std::shared_ptr<engine::Texture2D> texture_;
    std::shared_ptr<engine::Sprite> sprite_;
};

}  // namespace CrossPromotion::UI
