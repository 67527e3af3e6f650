#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/ScriptableObject.h"

namespace engine {

// Anything a material, a raw image or a camera target can show: a size in pixels.
class Texture : public ScriptableObject {
  public:
    static constexpr int kMaxSize = 16384;

    // Written [width, height] in data files; each from 0 to kMaxSize.
    struct Size {
        int width = 0;
        int height = 0;
    };

    int width() const { return size_.width; }
    int height() const { return size_.height; }

  protected:
    Texture() = default;
    Texture(int width, int height) : size_{width, height} {}
    void SetSize(int width, int height) { size_ = {width, height}; }

  private:
    friend void RegisterRenderTypes();
    Size size_;
};

template <>
struct FieldCodec<Texture::Size> {
    static void Read(const nlohmann::json& j, Texture::Size& out, LoadContext& ctx);
};

// A texture reference in a data file names a Texture2D asset by key.
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Texture>& out, LoadContext& ctx);
};

}  // namespace engine
