#pragma once
// The older core's ball shop: one holder per ball asset under the shop's content, the chosen
// ball remembered by name in "Selected" and worn by every ball of the scene.
#include <memory>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "levels/classic/BallDATA.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class BallHolder;

class ShopManager : public MonoSingleton<ShopManager> {
  public:
    static constexpr std::string_view kTypeName = "ShopManager";

    // ---- editor values ----
    std::vector<std::shared_ptr<BallDATA>> skins;
    engine::Handle<engine::GameObject> holderTemplate;    // carries a BallHolder; only copied
    engine::Handle<engine::GameObject> contentTransform;  // the holders' parent
    // ---- state ----
    std::vector<engine::Handle<BallHolder>> ballHolders;

    void Awake() override;

    // One holder per ball, then the stored choice marked and worn.
    void GenerateHolders();
    void SetSelectedBall();
    // Remembers the ball as chosen, marks its holder alone and puts its mesh on every ball.
    void SelectBall(const std::shared_ptr<BallDATA>& data);
};
