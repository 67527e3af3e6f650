/*
 * Ties the C++ classes of a running level to the names used in scene and template data. One
 * function per area fills the type registry with components and their fields, and a last one fills
 * the call registry with methods that buttons and sliders trigger. The two are separate: a class
 * whose methods are bound to a button still needs its component entry.
 */
#include "levels/LevelRoadTypes.h"

#include "core/FeedbackSoundEffects.h"
#include "levels/Ball.h"
#include "levels/BallFxPool.h"
#include "levels/BallsCountLevelManager.h"
#include "levels/BigBall.h"
#include "levels/CameraController.h"
#include "levels/CameraStartPos.h"
#include "levels/Destroyer.h"
#include "levels/FinishPlane.h"
#include "levels/FinishTruck.h"
#include "levels/HandAnim.h"
#include "levels/LevelBehaviour.h"
#include "levels/LevelTheme.h"
#include "levels/LightManager.h"
#include "levels/MyLevelManager.h"
#include "levels/NoBallsMoveUI.h"
#include "levels/ReplayLevelInterface.h"
#include "levels/SliderCtrl.h"
#include "levels/Star.h"
#include "levels/TruckTrigger.h"
#include "levels/gadgets/GadgetTypes.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICallRegistry.h"

namespace {

void RegisterRunningLevel(engine::TypeRegistry& registry) {
    // The strings are the contract with stored data, the member pointers are not. Renaming a C++
    // member only means changing the pointer, while changing a string cuts off data saved under
    // the old name.
    registry.Component<MyLevelManager>("MyLevelManager")
        .Field("levelText", &MyLevelManager::levelText)
        .Field("levelParent", &MyLevelManager::levelParent)
        .Field("borderMaterial", &MyLevelManager::borderMaterial)
        .Field("wallMaterial", &MyLevelManager::wallMaterial)
        .Field("sandMaterial", &MyLevelManager::sandMaterial)
        .Field("backMaterial", &MyLevelManager::backMaterial)
        .Field("borderColors", &MyLevelManager::borderColors)
        .Field("wallColors", &MyLevelManager::wallColors)
        .Field("sandColors", &MyLevelManager::sandColors)
        .Field("backColors", &MyLevelManager::backColors);
    // gotKeyInThisLevel is left out because it is set during play, not authored. FinishTruck reads
    // isGemLevel from its parents to choose between bonus and normal counting.
    registry.Component<LevelBehaviour>("LevelBehaviour")
        .Field("isGemLevel", &LevelBehaviour::isGemLevel);
    registry.Component<CameraStartPos>("CameraStartPos");
    registry.Component<LightManager>("LightManager")
        .Field("shadowDistance", &LightManager::shadowDistance);
    // Both fields must be filled in a template, or LevelTheme leaves the wall's colour alone.
    registry.Component<LevelTheme>("LevelTheme")
        .Field("wall", &LevelTheme::wall)
        .Field("wallColors", &LevelTheme::wallColors);
    // A component without editable fields still needs its entry so that data can name it.
    registry.Component<HandAnim>("HandAnim");
}

void RegisterBalls(engine::TypeRegistry& registry) {
    registry.Component<Ball>("Ball")
        .Field("activeColors", &Ball::activeColors)
        .Field("inactiveColor", &Ball::inactiveColor)
        .Field("isPreactive", &Ball::isPreactive)
        .Field("diamondMesh", &Ball::diamondMesh)
        .Field("isHangInTheAir", &Ball::isHangInTheAir)
        .Field("ballTrail", &Ball::ballTrail);
    registry.Component<BigBall>("BigBall")
        .Field("isActive", &BigBall::isActive)
        .Field("activeColor", &BigBall::activeColor);
    registry.Component<TruckTrigger>("TruckTrigger");
    // The field types are spelled out here instead of being deduced, so a change to a member's
    // type has to be repeated in this list.
    registry.Component<BallFxPool>("BallFxPool")
        .Field<std::vector<engine::Handle<engine::GameObject>>>("templates", &BallFxPool::templates)
        .Field<int>("objectsCount", &BallFxPool::objectsCount)
        .Field<engine::Handle<engine::GameObject>>("bornPos", &BallFxPool::bornPos);
}

void RegisterCamera(engine::TypeRegistry& registry) {
    registry.Component<CameraController>("CameraController")
        .Field("smooth", &CameraController::smooth)
        .Field("offset", &CameraController::offset)
        .Field("sliderCtrl", &CameraController::sliderCtrl);
    // Only the fields are listed here; the slider's click and drag handlers are added in
    // RegisterBoundOperations.
    registry.Component<SliderCtrl>("SliderCtrl")
        .Field("slider", &SliderCtrl::slider)
        .Field("adImage", &SliderCtrl::adImage);
}

void RegisterTruck(engine::TypeRegistry& registry) {
    // Only authored values are listed; counters, thresholds and myBalls are set up at run time.
    // The order of two lists carries meaning: star[0] is shown for the first threshold and star[2]
    // for the third, and the saved UsingCar number is an index into cars, so reordering the cars
    // changes which one a player sees.
    registry.Component<FinishTruck>("FinishTruck")
        .Field("targetBallNum", &FinishTruck::targetBallNum)
        .Field("textMesh", &FinishTruck::textMesh)
        .Field("finishPlane", &FinishTruck::finishPlane)
        .Field("block1", &FinishTruck::block1)
        .Field("block2", &FinishTruck::block2)
        .Field("fx", &FinishTruck::fx)
        .Field("star", &FinishTruck::star)
        .Field("cars", &FinishTruck::cars);
    // The pad's scale and its delay are compile-time constants and cannot be tuned from data.
    registry.Component<FinishPlane>("FinishPlane").Field("arrowObject", &FinishPlane::arrowObject);
    registry.Component<Star>("Star")
        .Field("myStartPos", &Star::myStartPos)
        .Field("myEndPos", &Star::myEndPos)
        .Field("size", &Star::size);
}

void RegisterBallCounting(engine::TypeRegistry& registry) {
    registry.Component<BallsCountLevelManager>("BallsCountLevelManager")
        .Field("replayLevelInterface", &BallsCountLevelManager::replayLevelInterface)
        .Field("buttonReplay", &BallsCountLevelManager::buttonReplay)
        .Field("soundEffects", &BallsCountLevelManager::soundEffects)
        .Field("checkTimeCD", &BallsCountLevelManager::checkTimeCD)
        .Field("noBallsMoveReplayUI", &BallsCountLevelManager::noBallsMoveReplayUI);
    registry.Component<ReplayLevelInterface>("ReplayLevelInterface")
        .Field("imageList", &ReplayLevelInterface::imageList)
        .Field("transformsList", &ReplayLevelInterface::transformsList);
    // Field names follow the members' exact spelling, underscores included, as in button_left.
    registry.Component<NoBallsMoveUI>("NoBallsMoveUI")
        .Field("title", &NoBallsMoveUI::title)
        .Field("car", &NoBallsMoveUI::car)
        .Field("button_left", &NoBallsMoveUI::button_left)
        .Field("button_right", &NoBallsMoveUI::button_right)
        .Field("text", &NoBallsMoveUI::text);
    registry.Component<Destroyer>("Destroyer");
}

// The operations that scene data binds to buttons and slider events.
void RegisterBoundOperations(engine::UICallRegistry& calls) {
    calls.Add<MyLevelManager>("LevelCompleted", &MyLevelManager::LevelCompleted);
    calls.Add<MyLevelManager>("InstantiateNewLevel", &MyLevelManager::InstantiateNewLevel);
    // "Replay" is registered for two classes, here and for BallsCountLevelManager below. The class
    // given to Add tells them apart, so a binding has to be made against the right one.
    calls.Add<MyLevelManager>("Replay", &MyLevelManager::Replay);
    calls.Add<SliderCtrl>("OnSliderButtonClick", &SliderCtrl::OnSliderButtonClick);
    calls.Add<SliderCtrl>("Drag", &SliderCtrl::Drag);
    calls.Add<SliderCtrl>("StopDrag", &SliderCtrl::StopDrag);
    calls.Add<BallsCountLevelManager>("Replay", &BallsCountLevelManager::Replay);
    calls.Add<BallsCountLevelManager>("ButtonToCloseNoBallsMoveUI",
                                      &BallsCountLevelManager::ButtonToCloseNoBallsMoveUI);
}

}  // namespace

// Has to run before a level scene or template is loaded, because their component, field and method
// names are resolved through these registries. A new component belongs in the helper for its area;
// gadgets have their own function, called last.
void RegisterLevelRoadTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    RegisterRunningLevel(registry);
    RegisterBalls(registry);
    RegisterCamera(registry);
    RegisterTruck(registry);
    RegisterBallCounting(registry);
    RegisterBoundOperations(engine::UICallRegistry::Instance());
    RegisterGadgetTypes();
}
