#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/math/Color.h"
#include "platform/render/AssetCodec.h"
#include "platform/render/Color32.h"
#include "platform/render/Texture.h"

namespace engine {

// A texture with pixels held in memory (RGBA, 8 bits a channel, rows from the bottom).
//
// Ownership: a texture made by code belongs to whoever made it and must be destroyed with
// Destroy() when it is no longer shown, as the device keeps its pixel memory until then.
// liveCount() counts those not yet destroyed, whether or not anything still points to them,
// so a test can tell a leak from a release. Textures of the asset table (data files, editor
// content) are shared and refuse Destroy().
class Texture2D : public Texture {
  public:
    // A data asset (from a file): shared, never destroyed by code.
    Texture2D();
    // A texture made by code, cleared to transparent black. Sizes from 0 to kMaxSize.
    Texture2D(int width, int height);
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    static int liveCount();

    bool isShared() const { return shared_; }
    bool destroyed() const { return destroyed_; }
    // Releases the pixels; the object reads as destroyed (handles empty). Refused with an error
    // in the log for shared textures. A second call does nothing.
    void Destroy();

    // Exactly width × height pixels; other sizes are refused with std::invalid_argument.
    void SetPixels32(std::span<const Color32> pixels);
    std::vector<Color32> GetPixels32() const;
    // Coordinates outside the texture are clamped to its edge.
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    // Uploads the pixels to the device; recorded only.
    void Apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }
    // New size, pixels cleared.
    void Reinitialize(int width, int height);

    // Decodes an image file with the run's ImageDecoder; on success the texture takes the
    // image's size and pixels. Returns false and leaves the texture as it was when nothing
    // decodes the bytes or the decoder's result is inconsistent.
    bool LoadImage(std::span<const std::uint8_t> bytes);

  private:
    friend void RegisterRenderTypes();
    static void CheckSize(int width, int height);
    void CheckAlive(const char* operation) const;
    std::size_t IndexOf(int x, int y) const;

    std::vector<Color32> pixels_;
    int applyCount_ = 0;
    bool shared_ = false;
    bool destroyed_ = false;
};

template <>
struct FieldCodec<std::shared_ptr<Texture2D>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Texture2D>& out, LoadContext& ctx) {
        ReadAssetReference(j, out, ctx, "texture", "Textures");
    }
};

}  // namespace engine
