/*
 * Turns parsed JSON into detached object trees, component field values and data assets. The
 * loading entry points make one LoadContext per document and pass it down by reference; it holds
 * the object path and field named in errors, the ids and roots found so far, and the nesting
 * depth. ReadObject recurses depth first, handing components, set entries and their fields to the
 * other readers. ResolveDeferred runs last, because a reference may name an object that stands
 * later in the document. The code relies on ctx.Fail not returning: the lines after a failed check
 * use the value as if it had passed.
 */
#include "platform/engine/SceneLoader.h"

#include <fstream>
#include <typeindex>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectCloner.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

namespace {
constexpr std::size_t kShownPath = 120;  // of an object path in an error
// A key that ReadObject is taught to read must be added here as well, or CheckKeys refuses every
// document that uses it.
const std::vector<std::string> kObjectKeys = {"name",       "id",       "tag",      "layer",
                                              "active",     "position", "rotation", "scale",
                                              "components", "children", "template", "set"};

// A misspelt key stops the load. Otherwise "postion" would be ignored and the object would quietly
// stay at its default place.
void CheckKeys(const nlohmann::json& j, LoadContext& ctx) {
    for (const auto& [key, value] : j.items()) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
            ctx.Fail("unknown key '" + key + "'");
        }
    }
}
}  // namespace

// The part before the first slash picks a root and the rest goes to that root's FindChild:
// "UI/Menu/Play" looks for "Menu/Play" below a root named "UI". Roots may share a name, so a miss
// below one moves on to the next, and the first hit in the order of AddRoot wins. A path without a
// slash matches roots alone. The result is null when nothing fits.
GameObject* LoadContext::FindPath(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() == rootName) {
            if (slash == std::string::npos) {
                return root;
            }
            if (GameObject* found = root->FindChild(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

namespace detail {
// An id wins over a path when both are given. The caller must pass an object with at least one of
// the two keys: without "ref", a missing "path" makes at() throw a JSON exception, which lacks the
// file and object that ctx.Fail works with.
GameObject* ResolveReference(const nlohmann::json& j, LoadContext& ctx) {
    if (j.contains("ref")) {
        const auto& id = j.at("ref");
        if (!id.is_string()) {
            ctx.Fail("a reference id must be a string");
        }
        if (GameObject* found = ctx.FindId(id.get<std::string>())) {
            return found;
        }
        ctx.Fail("no object with id '" + id.get<std::string>() + "'");
    }
    const auto& path = j.at("path");
    if (!path.is_string()) {
        ctx.Fail("a reference path must be a string");
    }
    if (GameObject* found = ctx.FindPath(path.get<std::string>())) {
        return found;
    }
    ctx.Fail("no object at path '" + path.get<std::string>() + "'");
}
// Hands out the shared template itself, whereas ReadObject clones the one that its own "template"
// key names.
GameObject* ResolveTemplate(const nlohmann::json& j, LoadContext& ctx) {
    const auto& path = j.at("template");
    if (!path.is_string()) {
        ctx.Fail("a template path must be a string");
    }
    const GameObject* source = Resources::LoadTemplate(path.get<std::string>());
    if (!source) {
        ctx.Fail("no template at resource path '" + path.get<std::string>() + "'");
    }
    // Templates are shared and read-only by contract; fields hold them only to copy from.
    return const_cast<GameObject*>(source);
}
}  // namespace detail

// Takes either a hex string or an array of three or four numbers. Alpha may be left out in both
// forms and then means opaque.
void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The lengths count the '#': 7 is three pairs of digits and 9 is four. Checking the digits
        // here also keeps std::stoi below from throwing its own exception or accepting a sign or a
        // space.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        // Pair i starts at character 1 + 2 * i. In "#FF8000", byte(1) takes the two characters at
        // 3, "80", and gives 128.
        const auto byte = [&](int i) {
            return static_cast<std::uint8_t>(std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16));
        };
        out = Color::FromBytes(byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 255);
        return;
    }
    const auto v = detail::ReadFloats(j, 3, 4, ctx);
    out = {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
}

// A file that can't be opened and one that doesn't parse both end as an AssetError that starts
// with the path, so callers have one exception type to handle for either.
nlohmann::json SceneLoader::ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw AssetError(path.string() + ": cannot open the file");
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& error) {
        throw AssetError(path.string() + ": not valid JSON: " + error.what());
    }
}

// The returned vector owns the trees. If an object fails to load, the exception frees the roots
// already built, so the caller gets the whole scene or nothing.
std::vector<std::unique_ptr<GameObject>> SceneLoader::LoadScene(const nlohmann::json& document,
                                                                const std::string& file) {
    LoadContext ctx(file);
    if (!document.is_object() || !document.contains("objects") ||
        !document.at("objects").is_array()) {
        ctx.Fail("a scene needs an \"objects\" array");
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const auto& j : document.at("objects")) {
        roots.push_back(ReadObject(j, ctx, ""));
        // The context is given the object, not the pointer's slot in the vector, so it stays valid
        // when the vector grows.
        ctx.AddRoot(*roots.back());
    }
    // The context still names the last object read. Deferred references may belong to other
    // objects, so that place must not show up in their errors.
    ctx.objectPath.clear();
    ctx.field.clear();
    ctx.ResolveDeferred();
    return roots;
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::LoadSceneFile(
    const std::filesystem::path& path) {
    return LoadScene(ReadJsonFile(path), path.string());
}

// The object is the only root in its context, so a reference path resolved by FindPath has to
// start with this object's name.
std::unique_ptr<GameObject> SceneLoader::LoadObject(const nlohmann::json& document,
                                                    const std::string& file) {
    LoadContext ctx(file);
    auto root = ReadObject(document, ctx, "");
    ctx.AddRoot(*root);
    ctx.objectPath.clear();
    ctx.field.clear();
    ctx.ResolveDeferred();
    return root;
}

// Builds an object with everything below it and returns it without a parent. The order of the
// steps matters: "set" comes last so that it can reach components and children which the same
// document has just added, as well as those of a template copy. On return ctx.objectPath is this
// object's path again.
std::unique_ptr<GameObject> SceneLoader::ReadObject(const nlohmann::json& j, LoadContext& ctx,
                                                    const std::string& parentPath) {
    ctx.field.clear();
    if (!j.is_object()) {
        ctx.objectPath = parentPath;
        ctx.Fail("expected an object");
    }
    // A template copy without a "name" key gets an empty name here, which below means that it
    // keeps the name of the template.
    const std::string name = j.value("name", j.contains("template") ? "" : "GameObject");
    ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
    CheckKeys(j, ctx);

    std::unique_ptr<GameObject> go;
    if (j.contains("template")) {
        ctx.field = "template";
        const auto& path = j.at("template");
        if (!path.is_string()) {
            ctx.Fail("expected a resource path");
        }
        const GameObject* source = Resources::LoadTemplate(path.get<std::string>());
        if (!source) {
            ctx.Fail("no template at resource path '" + path.get<std::string>() + "'");
        }
        // Overrides go to a clone, since the template is shared with other users of the same
        // resource path.
        go = ObjectCloner::Clone(*source);
        if (!name.empty()) {
            go->setName(name);
        }
        // The path is made again because the name may have come from the template and was not
        // known before the clone.
        ctx.objectPath = parentPath.empty() ? go->name() : parentPath + "/" + go->name();
    } else {
        go = std::make_unique<GameObject>(name);
    }

    // A missing key leaves the value alone. The variables below start from the object's present
    // state, so a template copy with layer 5 and no "layer" key keeps 5, while a new object keeps
    // its defaults.
    const auto read = [&](const char* key, auto& value) {
        if (j.contains(key)) {
            ctx.field = key;
            FieldCodec<std::remove_cvref_t<decltype(value)>>::Read(j.at(key), value, ctx);
        }
    };
    std::string tag = go->tag();
    int layer = go->layer();
    bool active = go->activeSelf();
    Vector3 position = go->transform().localPosition();
    Vector3 scale = go->transform().localScale();
    read("tag", tag);
    read("layer", layer);
    read("active", active);
    read("position", position);
    read("scale", scale);
    go->setTag(tag);
    go->setLayer(layer);
    // Set straight on the field because the tree is still being built. For a scene, activation
    // follows in SceneSystem::Swap once all roots are in place.
    go->activeSelf_ = active;
    go->transform().setLocalPosition(position);
    go->transform().setLocalScale(scale);
    // Rotation isn't seeded from the object like the values above, so it may be set only when the
    // key is there; otherwise a copy would lose the template's rotation.
    if (j.contains("rotation")) {
        Quaternion rotation;
        read("rotation", rotation);
        go->transform().setLocalRotation(rotation);
    }
    if (j.contains("id")) {
        ctx.field = "id";
        if (!j.at("id").is_string()) {
            ctx.Fail("expected a string id");
        }
        ctx.AddId(j.at("id").get<std::string>(), *go);
    }
    // Reading children and set entries overwrites ctx.objectPath, so this copy is what the path is
    // restored from.
    const std::string path = ctx.objectPath;
    if (j.contains("components")) {
        if (!j.at("components").is_array()) {
            ctx.field = "components";
            ctx.Fail("expected an array");
        }
        for (const auto& c : j.at("components")) {
            ctx.objectPath = path;
            ReadComponent(c, *go, ctx);
        }
    }
    if (j.contains("children")) {
        if (!j.at("children").is_array()) {
            ctx.field = "children";
            ctx.Fail("expected an array");
        }
        // The depth is 0 for a root and 1 for its children. An object at depth 1000 is still
        // accepted, but not if it has a "children" key, even with an empty array.
        if (ctx.depth >= SceneLoader::kMaxDepth) {
            ctx.field = "children";
            // The path holds a name for each level by now, so only its first 120 characters go
            // into the message.
            if (ctx.objectPath.size() > kShownPath) {
                ctx.objectPath = ctx.objectPath.substr(0, kShownPath) + "...";
            }
            ctx.Fail("objects are nested more than " + std::to_string(SceneLoader::kMaxDepth) +
                     " levels deep");
        }
        ++ctx.depth;
        for (const auto& c : j.at("children")) {
            auto child = ReadObject(c, ctx, path);
            // Linked directly, in document order and after any children that came with a template
            // copy. The parent pointer doesn't own; the parent's children_ does.
            child->parent_ = go.get();
            go->children_.push_back(std::move(child));
        }
        --ctx.depth;
    }
    if (j.contains("set")) {
        ctx.objectPath = path;
        ReadSettings(j.at("set"), *go, ctx);
    }
    ctx.objectPath = path;
    return go;
}

// The component is added to the object first and filled in afterwards, so a field reader works on
// a component that already has its object. A registered type without addComponent is refused just
// like an unknown name.
void SceneLoader::ReadComponent(const nlohmann::json& j, GameObject& go, LoadContext& ctx) {
    ctx.field.clear();
    if (!j.is_object() || !j.contains("type") || !j.at("type").is_string()) {
        ctx.Fail("a component needs a \"type\" name");
    }
    const std::string type = j.at("type").get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (!info || !info->addComponent) {
        ctx.Fail("unknown component type '" + type + "'");
    }
    Component* component = info->addComponent(go);
    if (j.contains("enabled")) {
        ctx.field = "enabled";
        bool enabled = true;
        FieldCodec<bool>::Read(j.at("enabled"), enabled, ctx);
        component->enabled_ = enabled;
    }
    if (j.contains("fields")) {
        ReadFields(j.at("fields"), *component, *info, ctx);
    }
    ctx.field.clear();
}

// Field values for components the object already has, on itself or below it: those of a
// template copy, which "components" would add a second time. Each entry names the component's
// type and, optionally, the child's path from the object.
void SceneLoader::ReadSettings(const nlohmann::json& entries, GameObject& go, LoadContext& ctx) {
    ctx.field = "set";
    if (!entries.is_array()) {
        ctx.Fail("expected an array of {\"path\", \"type\", \"fields\"} entries");
    }
    // Each entry starts again from this path. Without the copy, the child path of one entry would
    // be appended to that of the entry before.
    const std::string path = ctx.objectPath;
    for (const auto& entry : entries) {
        ctx.objectPath = path;
        ctx.field = "set";
        if (!entry.is_object() || !entry.contains("type") || !entry.at("type").is_string() ||
            !entry.contains("fields")) {
            ctx.Fail("an entry needs a \"type\" name and \"fields\"");
        }
        for (const auto& [key, value] : entry.items()) {
            if (key != "path" && key != "type" && key != "fields") {
                ctx.Fail("unknown key '" + key + "' in an entry");
            }
        }
        GameObject* target = &go;
        if (entry.contains("path")) {
            const auto& childPath = entry.at("path");
            if (!childPath.is_string()) {
                ctx.Fail("a child path must be a string");
            }
            // The child path is relative to the object that holds "set", not to the scene.
            target = go.FindChild(childPath.get<std::string>());
            if (!target) {
                ctx.Fail("no child '" + childPath.get<std::string>() + "'");
            }
            ctx.objectPath = path + "/" + childPath.get<std::string>();
        }
        const std::string type = entry.at("type").get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        if (!info || !info->addComponent) {
            ctx.Fail("unknown component type '" + type + "'");
        }
        Component* component = nullptr;
        // The match is on the exact dynamic type, so a component of a class derived from the named
        // one doesn't count. If the object has several of the type, the first one gets the fields.
        for (const auto& c : target->components()) {
            if (std::type_index(typeid(*c)) == info->type) {
                component = c.get();
                break;
            }
        }
        if (!component) {
            ctx.Fail("the object has no '" + type + "' to set");
        }
        ReadFields(entry.at("fields"), *component, *info, ctx);
    }
    ctx.field.clear();
}

// The info must describe the target's own type, since its field readers are applied to the target
// as they are. nlohmann::json iterates an object in key order, not in document order, so a reader
// can't count on an earlier line of the document having been applied.
void SceneLoader::ReadFields(const nlohmann::json& fields, Object& target, const TypeInfo& info,
                             LoadContext& ctx) {
    if (!fields.is_object()) {
        ctx.field = "fields";
        ctx.Fail("expected an object of field values");
    }
    for (const auto& [key, value] : fields.items()) {
        ctx.field = key;
        const FieldInfo* field = info.FindField(key);
        if (!field) {
            ctx.Fail("'" + info.name + "' has no field '" + key + "'");
        }
        field->read(target, value, ctx);
    }
}

// No object is registered in this context, so ids and object paths have nothing here to resolve
// to. A type without createAsset, such as one that can only be added as a component, is refused.
std::shared_ptr<ScriptableObject> SceneLoader::LoadAsset(const nlohmann::json& document,
                                                         const std::string& file) {
    LoadContext ctx(file);
    if (!document.is_object() || !document.contains("type") || !document.at("type").is_string()) {
        ctx.Fail("a data asset needs a \"type\" name");
    }
    const std::string type = document.at("type").get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (!info || !info->createAsset) {
        ctx.Fail("unknown data asset type '" + type + "'");
    }
    auto asset = info->createAsset();
    if (document.contains("fields")) {
        ReadFields(document.at("fields"), *asset, *info, ctx);
    }
    ctx.ResolveDeferred();
    return asset;
}

}  // namespace engine
