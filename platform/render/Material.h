#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/math/Color.h"
#include "platform/render/AssetCodec.h"

namespace engine {

class Texture;

// How a surface looks: a shader name and named shader properties. The colour is the property
// "_Color" and the main texture the property "_MainTex", as the game's shaders name them.
// Materials are shared by reference; `Material(const Material&)` makes an independent copy with
// the same name and values (what a renderer does for its own instance).
class Material : public ScriptableObject {
  public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    // Properties as a data file writes them:
    // {"floats": {"_Arc2": 360}, "colors": {"_EmissionColor": [1, 0, 0]}, "ints": {"_Mode": 2}}.
    struct Properties {
        std::map<std::string, float, std::less<>> floats;
        std::map<std::string, Color, std::less<>> colors;
        std::map<std::string, int, std::less<>> ints;
    };

    Material() = default;
    explicit Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    const std::string& shaderName() const { return shaderName_; }
    void setShaderName(std::string shader) { shaderName_ = std::move(shader); }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

    // Unknown names read as 0, clear and none, like properties the shader does not have.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    const Properties& properties() const { return properties_; }

  private:
    friend void RegisterRenderTypes();

    std::string shaderName_ = "Standard";
    Color color_ = Color::white();
    std::shared_ptr<Texture> mainTexture_;
    Properties properties_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

template <>
struct FieldCodec<Material::Properties> {
    static void Read(const nlohmann::json& j, Material::Properties& out, LoadContext& ctx);
};

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Material>& out, LoadContext& ctx) {
        ReadAssetReference(j, out, ctx, "material", "Materials");
    }
};

}  // namespace engine
