#pragma once
// One cell of the reward popup: the item's picture and amount.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace CrossPromotion::UI {

struct RewardItemConfig;

class RewardItem : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.RewardItem";

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> itemNumCount;

    void InitDisplay(const RewardItemConfig& config);
};

}  // namespace CrossPromotion::UI
