/*
 * Keeps a texture's pixels in memory, one row after another, together with a count of code-made
 * textures not yet destroyed. Pixel operations first check that the texture is alive, then its
 * size. A data asset can have a size and no pixels; reads treat that as clear, and the first
 * SetPixel fills the buffer in.
 */
#include "platform/render/Texture2D.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/render/ImageDecoder.h"

namespace engine {

namespace {
// Raised only by the sized constructor and lowered only by Destroy(), so shared textures never
// enter the count.
int live = 0;
}

Texture2D::Texture2D() : shared_(true) {}

// The size is checked before anything is allocated or counted, so a refused size leaves the live
// count as it was.
Texture2D::Texture2D(int width, int height) {
    CheckSize(width, height);
    SetSize(width, height);
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32{});
    ++live;
}

// Leaves the live count alone: a code-made texture dropped without Destroy() still counts as live.
Texture2D::~Texture2D() = default;

int Texture2D::liveCount() {
    return live;
}

void Texture2D::CheckSize(int width, int height) {
    if (width < 0 || height < 0 || width > kMaxSize || height > kMaxSize) {
        throw std::invalid_argument("texture size " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is out of range");
    }
}

void Texture2D::CheckAlive(const char* operation) const {
    if (destroyed_) {
        throw std::logic_error(std::string("Texture2D.") + operation + " on a destroyed texture '" +
                               name() + "'");
    }
}

void Texture2D::Destroy() {
    if (destroyed_) {
        return;
    }
    // This test comes before any change, so a refused call leaves the pixels, the flag and the
    // count intact.
    if (shared_) {
        Debug::LogError("Destroying the shared texture '" + name() +
                        "' is refused: other users still show it");
        return;
    }
    destroyed_ = true;
    pixels_.clear();
    // clear() alone keeps the vector's capacity; this asks for the memory back as well.
    pixels_.shrink_to_fit();
    --live;
    MarkDead();
}

// Clamps to the edge, then counts whole rows: in a 4 x 3 texture, (5, -1) becomes (3, 0), index 3,
// and (1, 2) gives 2 * 4 + 1 = 9. Both sides must be at least 1, as an empty texture has no edge
// pixel; callers test for that first.
std::size_t Texture2D::IndexOf(int x, int y) const {
    const int cx = Mathf::Clamp(x, 0, width() - 1);
    const int cy = Mathf::Clamp(y, 0, height() - 1);
    return static_cast<std::size_t>(cy) * static_cast<std::size_t>(width()) +
           static_cast<std::size_t>(cx);
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    CheckAlive("SetPixels32");
    const std::size_t expected = static_cast<std::size_t>(width()) * height();
    if (pixels.size() != expected) {
        throw std::invalid_argument("SetPixels32 needs " + std::to_string(expected) +
                                    " pixels, got " + std::to_string(pixels.size()));
    }
    pixels_.assign(pixels.begin(), pixels.end());
}

std::vector<Color32> Texture2D::GetPixels32() const {
    CheckAlive("GetPixels32");
    const std::size_t expected = static_cast<std::size_t>(width()) * height();
    // A texture described by a data file has a size but no pixels yet: it reads as clear.
    return pixels_.size() == expected ? pixels_ : std::vector<Color32>(expected);
}

void Texture2D::SetPixel(int x, int y, Color color) {
    CheckAlive("SetPixel");
    if (width() == 0 || height() == 0) {
        return;
    }
    // Gives a data asset its clear pixels before the first write; when the buffer already has the
    // full size, this changes nothing.
    pixels_.resize(static_cast<std::size_t>(width()) * height());
    pixels_[IndexOf(x, y)] = Color32::From(color);
}

Color Texture2D::GetPixel(int x, int y) const {
    CheckAlive("GetPixel");
    if (width() == 0 || height() == 0 || pixels_.empty()) {
        return Color::clear();
    }
    return pixels_[IndexOf(x, y)].ToColor();
}

void Texture2D::Reinitialize(int width, int height) {
    CheckAlive("Reinitialize");
    CheckSize(width, height);
    SetSize(width, height);
    pixels_.assign(static_cast<std::size_t>(width) * height, Color32{});
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    CheckAlive("LoadImage");
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime || bytes.empty()) {
        return false;
    }
    std::optional<DecodedImage> image = runtime->Service<ImageDecoder>().Run(bytes);
    if (!image) {
        return false;
    }
    // The sides are checked before they are multiplied, as a negative one would turn into a huge
    // unsigned number. Size and pixels are replaced only after both tests pass, so they always
    // change together.
    const bool sizeOk = image->width >= 0 && image->height >= 0 && image->width <= kMaxSize &&
                        image->height <= kMaxSize;
    if (!sizeOk || image->pixels.size() != static_cast<std::size_t>(image->width) * image->height) {
        Debug::LogError("LoadImage: the decoder returned " + std::to_string(image->pixels.size()) +
                        " pixels for a " + std::to_string(image->width) + " x " +
                        std::to_string(image->height) + " image; texture left unchanged");
        return false;
    }
    SetSize(image->width, image->height);
    pixels_ = std::move(image->pixels);
    return true;
}

}  // namespace engine
