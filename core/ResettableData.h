#pragma once
// A data asset with run-time state of its own (what is owned, what is in use) that must go back
// to a fresh install's state when all stored progress is wiped.
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/render/AssetCodec.h"

class ResettableData : public engine::ScriptableObject {
  public:
    // Back to the state of a fresh install.
    virtual void ResetData() = 0;
};

// A reference to such an asset by key, or null; a key naming no asset of the kind fails.
template <>
struct engine::FieldCodec<std::shared_ptr<ResettableData>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<ResettableData>& out,
                     LoadContext& ctx) {
        ReadAssetReference(j, out, ctx, "resettable data asset", "");
    }
};
