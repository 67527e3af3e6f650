#pragma once
// One ball in the older core's shop: its picture, an "owned" or "locked" mark and the mark of
// the chosen ball. A press chooses an owned ball, or buys a locked one when the wallet holds
// its price and chooses it.
#include <memory>
#include <string_view>

#include "levels/classic/BallDATA.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"

class GameManager;

class BallHolder : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BallHolder";

    std::shared_ptr<BallDATA> data;
    engine::Handle<engine::GameObject> unlocked;
    engine::Handle<engine::GameObject> locked;
    engine::Handle<engine::GameObject> selected;
    engine::Handle<engine::Image> icon;
    int price = 500;

    // Shows the ball's picture (when it has one) and whether it is owned.
    void UpdateHolder();
    void Set(std::shared_ptr<BallDATA> ball);
    void HandlePressButton();
    void ShowSelected(bool isSelected);

  private:
    void Buy(GameManager& game);
    void Choose() const;
};
