#pragma once
// One ball of the older core's shop, a data asset named by its file: the shop's picture, the
// mesh the balls wear once it is chosen, and whether it is owned from the start. A bought ball
// is remembered under its name followed by "IsUnlocked".
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/render/AssetCodec.h"
#include "platform/render/AssetTable.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshCodec.h"
#include "platform/render/Sprite.h"

class BallDATA : public engine::ScriptableObject {
  public:
    static constexpr std::string_view kTypeName = "BallDATA";
    // Where the shop's ball assets live: a field names one by its file name ("default").
    static constexpr const char* kFolder = "Classic/Balls";

    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Mesh> mesh;
    bool isPreunklocked = false;

    // Owned from the start, or bought.
    bool IsUnlocked() const;
    // Remembers the ball as bought.
    void Unlock() const;
    std::string UnlockKey() const;
};

// A reference to a ball asset by name, or null.
template <>
struct engine::FieldCodec<std::shared_ptr<BallDATA>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<BallDATA>& out, LoadContext& ctx) {
        ReadAssetReference(j, out, ctx, "ball", BallDATA::kFolder);
    }
};
