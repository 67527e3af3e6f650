/*
 * Keeps handlers that content binds by name and runs them on demand. Read checks each entry
 * against the TypeRegistry and stores the names with a target handle; Invoke resolves the names
 * again on every run. A bad entry stops loading through ctx.Fail, whereas a call that cannot be
 * resolved at run time is logged and the rest still run.
 */
#include "platform/engine/PersistentCalls.h"

#include "platform/engine/Debug.h"
#include "platform/engine/ReferenceMap.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

void PersistentCalls::Invoke() const {
    const std::vector<Call> snapshot = calls_;  // a handler may change the list
    for (const Call& call : snapshot) {
        // Read afresh for each call, so a target destroyed by an earlier handler in this loop is
        // seen as empty.
        GameObject* target = call.target.get();
        const TypeInfo* info = TypeRegistry::Instance().Find(call.component);
        if (!target || !info) {
            Debug::LogWarning("bound handler " + call.component + "." + call.method +
                              " has no target");
            continue;
        }
        Component* component = nullptr;
        for (const auto& c : target->components()) {
            // Only the exact registered type matches, not a class derived from it; with several
            // such components the first live one gets the call.
            if (c->alive() && std::type_index(typeid(*c)) == info->type) {
                component = c.get();
                break;
            }
        }
        const auto method = info->methods.find(call.method);
        if (!component || method == info->methods.end()) {
            Debug::LogWarning("bound handler " + call.component + "." + call.method +
                              " is missing on " + target->name());
            continue;
        }
        method->second(*component);
    }
}

void PersistentCalls::RemapReferences(const ReferenceMap& map) {
    for (Call& call : calls_) {
        map.Remap(call.target);
    }
}

void FieldCodec<PersistentCalls>::Read(const nlohmann::json& j, PersistentCalls& out,
                                       LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.Fail("expected an array of {\"target\", \"component\", \"method\"}");
    }
    out = PersistentCalls{};
    // Sizing the list before filling it keeps each call.target at a fixed address while the later
    // entries are read.
    out.calls().resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& c = j[i];
        // The contains tests come first because at() throws the library's own exception for a
        // missing key, without the file and field that ctx.Fail adds.
        if (!c.is_object() || !c.contains("target") || !c.contains("component") ||
            !c.contains("method") || !c.at("component").is_string() ||
            !c.at("method").is_string()) {
            ctx.Fail("a bound handler needs \"target\", \"component\" and \"method\"");
        }
        const std::string component = c.at("component").get<std::string>();
        const std::string method = c.at("method").get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(component);
        if (!info || !info->methods.count(method)) {
            ctx.Fail("no operation '" + method + "' registered for '" + component + "'");
        }
        PersistentCalls::Call& call = out.calls()[i];
        call.component = component;
        call.method = method;
        FieldCodec<Handle<GameObject>>::Read(c.at("target"), call.target, ctx);
    }
}

}  // namespace engine
