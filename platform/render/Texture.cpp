/*
 * Reads texture sizes and texture references from JSON data, checking a size's shape before its
 * range.
 */
#include "platform/render/Texture.h"

#include "platform/render/Texture2D.h"

namespace engine {

void FieldCodec<Texture::Size>::Read(const nlohmann::json& j, Texture::Size& out,
                                     LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) {
        ctx.Fail("expected a size [width, height] in pixels");
    }
    // Read wider than int, so that a large number meets the range check below before it is
    // narrowed.
    const auto w = j[0].get<long long>();
    const auto h = j[1].get<long long>();
    if (w < 0 || h < 0 || w > Texture::kMaxSize || h > Texture::kMaxSize) {
        ctx.Fail("a texture size must be 0 to " + std::to_string(Texture::kMaxSize) +
                 " pixels a side");
    }
    out = {static_cast<int>(w), static_cast<int>(h)};
}

void FieldCodec<std::shared_ptr<Texture>>::Read(const nlohmann::json& j,
                                                std::shared_ptr<Texture>& out, LoadContext& ctx) {
    // The Texture2D codec needs a pointer of its own type; the result then converts to the base
    // pointer.
    std::shared_ptr<Texture2D> texture;
    FieldCodec<std::shared_ptr<Texture2D>>::Read(j, texture, ctx);
    out = std::move(texture);
}

}  // namespace engine
