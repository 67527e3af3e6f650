#pragma once
// Shared fixture of the shop tests: the shop panel from its template under a canvas, next to
// the pieces of the level scene it talks to (the panel manager on the canvas with its gem
// counter, the skin holder, the effect player and the event system).
#include <memory>
#include <string>

#include "levels/ui/BallSkinButton.h"
#include "levels/ui/BallSkinInfo.h"
#include "levels/ui/BallSkinShopGroup.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {

class ShopTest : public LevelRoadTest {
  protected:
    void SetUp() override;

    // The scene's pieces, then the shop panel, open, with `gems` in the wallet.
    void Open(int gems);

  public:
    // Lookups by object name and the stored keys, shared with the tests' free helpers.
    static engine::GameObject& Object(const std::string& name);
    static BallSkinButton& Slot(const std::string& name);
    static BallSkinButton& Skin(int n) { return Slot("Skin" + std::to_string(n)); }
    static BallSkinShopGroup& Group();
    static engine::Button& RaffleButton();
    static BallSkinInfo& SkinInfo();
    static bool Shown(const engine::Handle<engine::GameObject>& object);

    static int Gems();
    static bool Owned(const std::string& slot);
    static bool Using(const std::string& slot);
    // Marks skins 1 to `last` as owned.
    static void OwnSkinsUpTo(int last);

  protected:
    MyUIManager* ui = nullptr;
    engine::GameObject* shop = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace leveltest
