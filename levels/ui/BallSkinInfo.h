#pragma once
// The nine ball skins: the shop's picture and the balls' mesh of each. Entry n − 1 belongs to
// skin n; skin 9 is the texture skin. One shared data asset for the whole run; wiping all
// progress relocks every skin but the first and puts the first on.
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "core/ResettableData.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/LoadContext.h"
#include "platform/render/AssetCodec.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshCodec.h"
#include "platform/render/Sprite.h"

class BallSkinInfo : public ResettableData {
  public:
    static constexpr std::string_view kTypeName = "BallSkinInfo";

    struct BallSkinData {
        int id = 0;
        bool isUsing = false;
        bool isUnlocked = false;
        std::shared_ptr<engine::Sprite> ballImage;
        std::shared_ptr<engine::Mesh> ballMesh;
    };

    int usingBallSkinID = 0;
    std::vector<BallSkinData> ballSkinList;

    int UsingBallSkinID() const { return usingBallSkinID; }
    // Marks `id` as the one in use and every other entry as not.
    void SetUsingBallSkinID(int id);
    // No entry in use.
    void ResetAllBall();
    // Every skin from the second on locked and not in use; skin 0 in use.
    void ResetData() override;
    // The entry of `index`, or none when the list is shorter.
    const BallSkinData* Entry(int index) const;
};

template <>
struct engine::FieldCodec<BallSkinInfo::BallSkinData> {
    static void Read(const nlohmann::json& j, BallSkinInfo::BallSkinData& out, LoadContext& ctx);
};

// A reference to the skin data asset by key ("BallSkinInfo"), or null.
template <>
struct engine::FieldCodec<std::shared_ptr<BallSkinInfo>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<BallSkinInfo>& out,
                     LoadContext& ctx) {
        ReadAssetReference(j, out, ctx, "skin data", "");
    }
};
