#pragma once
// Handlers bound in scene data: each call names a target object, a component type registered
// with TypeRegistry and one of its registered operations, e.g.
//   "onClick": [{"target": {"ref": "switch"}, "component": "SwitchScenes", "method": "OnBtnClick"}]
// A call whose target is gone, or lacks the component, is skipped with a warning.
#include <string>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace engine {

class ReferenceMap;

class PersistentCalls {
public:
    struct Call {
        Handle<GameObject> target;
        std::string component;
        std::string method;
    };

    void Add(Call call) { calls_.push_back(std::move(call)); }
    void Invoke() const;
    bool empty() const { return calls_.empty(); }
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call>& calls() { return calls_; }
    void RemapReferences(const ReferenceMap& map);

private:
    std::vector<Call> calls_;
};

template <>
struct FieldCodec<PersistentCalls> {
    static void Read(const nlohmann::json& j, PersistentCalls& out, LoadContext& ctx);
};

}  // namespace engine
