#pragma once
// Holds the skin data and the ball materials for the balls (entry 0 of `ballMat` is the plain
// ball material, entry 1 the texture skin's). Kept across scene loads.
#include <memory>
#include <string_view>
#include <vector>

#include "levels/ui/BallSkinInfo.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"

class BallSkinManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BallSkinManager";

    // The live holder, or none.
    static BallSkinManager* Instance();

    std::shared_ptr<BallSkinInfo> ballSkinInfo;
    std::vector<std::shared_ptr<engine::Material>> ballMat;

    // Material `index` of `ballMat`, or none when the list is shorter.
    std::shared_ptr<engine::Material> Material(int index) const;

    void Awake() override;
};
