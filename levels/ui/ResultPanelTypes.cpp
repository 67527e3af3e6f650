/*
 * Tells the engine's registries which components, fields and handlers of the result screen can be
 * reached by name from data. One helper covers the panel itself, the other the truck reveal and
 * its companions, and the public function runs both on the shared registry. Nothing is created
 * here; the calls only pair names with member pointers.
 */
#include "levels/ui/ResultPanelTypes.h"

#include "levels/ui/CarBalls.h"
#include "levels/ui/CarCamera.h"
#include "levels/ui/CarSkin.h"
#include "levels/ui/ShowCar.h"
#include "levels/ui/ShowForLevelNum.h"
#include "levels/ui/SuccessPanel.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICallRegistry.h"

namespace {

// The string is the name used by data and the pointer is the C++ member behind it. Renaming a
// member needs only a new pointer; changing a string would break the link to data that still uses
// the old name.
void RegisterSuccessPanel(engine::TypeRegistry& registry) {
    registry.Component<SuccessPanel>("SuccessPanel")
        .Field("isGemPanel", &SuccessPanel::isGemPanel)
        .Field("allBut", &SuccessPanel::allBut)
        .Field("rewardADButton", &SuccessPanel::rewardADButton)
        .Field("nextLevelButton", &SuccessPanel::nextLevelButton)
        .Field("rewardADButtonDouble", &SuccessPanel::rewardADButtonDouble)
        .Field("playgroundButton", &SuccessPanel::playgroundButton)
        .Field("switchScenes", &SuccessPanel::switchScenes)
        .Field("levelNum", &SuccessPanel::levelNum)
        .Field("obtainedGemNum", &SuccessPanel::obtainedGemNum)
        .Field("backHomeButton", &SuccessPanel::backHomeButton)
        .Field("replayButton", &SuccessPanel::replayButton)
        .Field("replayButtonImage", &SuccessPanel::replayButtonImage)
        .Field("truck", &SuccessPanel::truck)
        .Field("gemStartPos", &SuccessPanel::gemStartPos)
        .Field("carOutlineImage", &SuccessPanel::carOutlineImage)
        .Field("carFillImage", &SuccessPanel::carFillImage)
        .Field("carProgressText", &SuccessPanel::carProgressText)
        .Field("showcar", &SuccessPanel::showcar)
        .Field("carRawImage", &SuccessPanel::carRawImage)
        .Field("getNewCarADButton", &SuccessPanel::getNewCarADButton)
        .Field("thanksButton", &SuccessPanel::thanksButton)
        .Field("otherGroup", &SuccessPanel::otherGroup)
        .Field("newCarGroup", &SuccessPanel::newCarGroup)
        .Field("parkGuidePanel", &SuccessPanel::parkGuidePanel)
        .Field("carOutlineSprite", &SuccessPanel::carOutlineSprite)
        .Field("carFillSprite", &SuccessPanel::carFillSprite);
    // SuccessPanel::Awake binds most of its buttons in code. GoToPlayground is not among them, so
    // the playground button depends on this entry.
    engine::UICallRegistry& calls = engine::UICallRegistry::Instance();
    calls.Add<SuccessPanel>("GoToPlayground", &SuccessPanel::GoToPlayground);
    calls.Add<SuccessPanel>("Pause", &SuccessPanel::Pause);
    calls.Add<SuccessPanel>("ShowBtn", &SuccessPanel::ShowBtn);
    // Unlike the three handlers above, this one takes an argument, the number to show.
    calls.Add<SuccessPanel>("ShowObtainedGemNum", &SuccessPanel::ShowObtainedGemNum);
}

void RegisterTruckReward(engine::TypeRegistry& registry) {
    // carNum is listed as a field, but Show3DCar works it out anew at every reveal, so a value
    // from data lasts only until then.
    registry.Component<ShowCar>("ShowCar")
        .Field("cars", &ShowCar::cars)
        .Field("carCamera", &ShowCar::carCamera)
        .Field("fx", &ShowCar::fx)
        .Field("carNum", &ShowCar::carNum);
    registry.Component<CarCamera>("CarCamera")
        .Field("startPos", &CarCamera::startPos)
        .Field("endPos", &CarCamera::endPos);
    // These two are registered by name alone, with no fields to fill from data.
    registry.Component<CarSkin>("CarSkin");
    registry.Component<CarBalls>("CarBalls");
    registry.Component<ShowForLevelNum>("ShowForLevelNum")
        .Field("isMoreThan", &ShowForLevelNum::isMoreThan)
        .Field("showLevelNum", &ShowForLevelNum::showLevelNum);
}

}  // namespace

void RegisterResultPanelTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    RegisterSuccessPanel(registry);
    RegisterTruckReward(registry);
}
