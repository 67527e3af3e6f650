#pragma once
// One points box of the progress row. Parts left empty in the editor are found by name: the
// button of the box's own object, the first label on or below it (its parent is the progress
// container), "MainDisplay", "UnlockBG", "UnlockedIcon", and the container's "Icon".
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace CrossPromotion::UI {

class NetProfit_UserBox : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.NetProfit_UserBox";

    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> progressText;
    engine::Handle<engine::GameObject> progressTextContainer;
    engine::Handle<engine::Image> mainIcon;
    engine::Handle<engine::GameObject> unlockLightBG;
    engine::Handle<engine::GameObject> gotMark;
    engine::Handle<engine::Image> progressIcon;

    // Fills the empty parts by name.
    void FindParts();
};

}  // namespace CrossPromotion::UI
