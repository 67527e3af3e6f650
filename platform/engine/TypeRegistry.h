#pragma once
// Component and data-asset types by name, with setters for their editor fields. Scenes,
// templates and data assets name their types and fields as registered here:
//
//   registry.Component<LoadingProgress>("LoadingProgress")
//       .Field("duration", &LoadingProgress::duration);
//
// Reference fields (Handle<T> or vectors of them) are also moved to the copies when a tree is
// instantiated. Each library registers its types from one function called at start-up.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/ReferenceMap.h"

namespace engine {

class ScriptableObject;

struct FieldInfo {
    std::string name;
    std::function<void(Object&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(Object&, const ReferenceMap&)> remap;  // empty for plain values
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(GameObject&)> addComponent;             // components
    std::function<std::shared_ptr<ScriptableObject>()> createAsset;  // data assets
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view field) const;
};

namespace detail {
template <class M>
struct IsHandleField : std::false_type {};
template <class T>
struct IsHandleField<Handle<T>> : std::true_type {};
template <class T>
struct IsHandleField<std::vector<Handle<T>>> : std::true_type {};
}  // namespace detail

class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    template <class T>
    class Builder {
      public:
        explicit Builder(TypeInfo& info) : info_(info) {}
        template <class M>
        Builder& Field(std::string name, M T::*member) {
            FieldInfo f;
            f.name = std::move(name);
            f.read = [member](Object& o, const nlohmann::json& j, LoadContext& ctx) {
                FieldCodec<M>::Read(j, static_cast<T&>(o).*member, ctx);
            };
            if constexpr (detail::IsHandleField<M>::value) {
                f.remap = [member](Object& o, const ReferenceMap& map) {
                    map.Remap(static_cast<T&>(o).*member);
                };
            } else if constexpr (requires(M & m, const ReferenceMap& r) { m.RemapReferences(r); }) {
                f.remap = [member](Object& o, const ReferenceMap& map) {
                    (static_cast<T&>(o).*member).RemapReferences(map);
                };
            }
            info_.fields.push_back(std::move(f));
            return *this;
        }

      private:
        TypeInfo& info_;
    };

    template <class T>
    Builder<T> Component(std::string name) {
        TypeInfo& info = Add(name, typeid(T));
        info.addComponent = [](GameObject& go) -> engine::Component* {
            return go.AddComponent<T>();
        };
        return Builder<T>(info);
    }

    template <class T>
    Builder<T> Asset(std::string name) {
        TypeInfo& info = Add(name, typeid(T));
        info.createAsset = [] { return std::make_shared<T>(); };
        return Builder<T>(info);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

  private:
    TypeInfo& Add(const std::string& name, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
