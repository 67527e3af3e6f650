/*
 * Stores a material's shader properties by name and fills them from JSON. The colour and main
 * texture live in fields of their own, and the colour and texture accessors divert "_Color" and
 * "_MainTex" to them, so SetColor("_Color", c) and setColor(c) change the same value. Other names
 * go into one map per type, so a name can hold a float and an int side by side.
 */
#include "platform/render/Material.h"

namespace engine {

namespace {
// Uses find rather than operator[], so reading an unknown name adds no entry and HasProperty stays
// false for it.
template <class Map, class T>
T ValueOr(const Map& map, std::string_view name, T fallback) {
    const auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

template <class T>
void ReadMap(const nlohmann::json& j, const char* key, std::map<std::string, T, std::less<>>& out,
             LoadContext& ctx) {
    if (!j.contains(key)) {
        return;
    }
    const nlohmann::json& entries = j.at(key);
    if (!entries.is_object()) {
        ctx.Fail(std::string("expected an object of named values in '") + key + "'");
    }
    for (const auto& [name, value] : entries.items()) {
        // out[name] creates the entry or reuses an existing one, so the data is merged into the
        // map: names already in out but absent from the JSON keep their values.
        FieldCodec<T>::Read(value, out[name], ctx);
    }
}
}  // namespace

// The base is default-constructed here, so the name has to be carried over by hand. Texture
// pointers are copied: the new material can be given other textures without affecting the source,
// but until then both use the same texture objects.
Material::Material(const Material& source)
    : shaderName_(source.shaderName_),
      color_(source.color_),
      mainTexture_(source.mainTexture_),
      properties_(source.properties_),
      textures_(source.textures_) {
    setName(source.name());
}

void Material::SetFloat(std::string_view name, float value) {
    properties_.floats.insert_or_assign(std::string(name), value);
}
float Material::GetFloat(std::string_view name) const {
    return ValueOr(properties_.floats, name, 0.0f);
}
void Material::SetInt(std::string_view name, int value) {
    properties_.ints.insert_or_assign(std::string(name), value);
}
int Material::GetInt(std::string_view name) const {
    return ValueOr(properties_.ints, name, 0);
}

void Material::SetColor(std::string_view name, Color value) {
    if (name == kColor) {
        color_ = value;
        return;
    }
    properties_.colors.insert_or_assign(std::string(name), value);
}
Color Material::GetColor(std::string_view name) const {
    return name == kColor ? color_ : ValueOr(properties_.colors, name, Color::clear());
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (name == kMainTexture) {
        mainTexture_ = std::move(texture);
        return;
    }
    textures_.insert_or_assign(std::string(name), std::move(texture));
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return name == kMainTexture ? mainTexture_
                                : ValueOr(textures_, name, std::shared_ptr<Texture>());
}

// The two built-in names count as present even when no main texture is set. A texture set to null
// under another name counts too, because its entry stays in the map.
bool Material::HasProperty(std::string_view name) const {
    return name == kColor || name == kMainTexture || properties_.floats.contains(name) ||
           properties_.colors.contains(name) || properties_.ints.contains(name) ||
           textures_.contains(name);
}

void FieldCodec<Material::Properties>::Read(const nlohmann::json& j, Material::Properties& out,
                                            LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected {\"floats\": {...}, \"colors\": {...}, \"ints\": {...}}");
    }
    // ReadMap passes over groups that are absent, so a misspelt one such as "float" would go
    // unnoticed without this check.
    for (const auto& [key, value] : j.items()) {
        if (key != "floats" && key != "colors" && key != "ints") {
            ctx.Fail("unknown property group '" + key + "'");
        }
    }
    ReadMap(j, "floats", out.floats, ctx);
    ReadMap(j, "colors", out.colors, ctx);
    ReadMap(j, "ints", out.ints, ctx);
}

}  // namespace engine
