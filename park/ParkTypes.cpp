/*
 * Publishes the park's economy, pay spots, timers, panels and guidance components under text
 * names, together with the methods that UI elements call by name. RegisterParkTypes obtains both
 * shared registries once and passes them down through five grouped helpers; those that register no
 * callable method take just the type registry. Two templates hold the field lists that several
 * classes share, one for pools and one for pay spots. A wrong member pointer stops the build,
 * while a wrong string compiles and simply registers a different name.
 */
#include "park/ParkTypes.h"

#include "park/ADUnlockTriggerCtrl.h"
#include "park/BackMainSceneButton.h"
#include "park/BallManager.h"
#include "park/BallPool.h"
#include "park/BallShop.h"
#include "park/BuildingCtrl.h"
#include "park/BuildingMananger.h"
#include "park/BuyBuildingArrow.h"
#include "park/CarBall.h"
#include "park/ConstructionCtrl.h"
#include "park/DiamondManager.h"
#include "park/DiamondProgress.h"
#include "park/FakeMoneyPool.h"
#include "park/MainUIPlayground.h"
#include "park/MenuButtonParkTipsCtrl.h"
#include "park/MoneyManager.h"
#include "park/OldManCtrl.h"
#include "park/OldManGuide.h"
#include "park/ParkGuidePanel.h"
#include "park/ParkInterstitialAdManager.h"
#include "park/PlayerMoveTips.h"
#include "park/PlaygroundDataManager.h"
#include "park/PlaygroundUI.h"
#include "park/PopPanel.h"
#include "park/PopPanelManager.h"
#include "park/TriggerCtrl.h"
#include "park/UnlockTriggerCtrl.h"
#include "park/UpgradeTriggerCtrl.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICallRegistry.h"

namespace {

// Registers a pool class under the given name with its three shared fields. It sits in the unnamed
// namespace, so a template of the same name in another source file does not clash with it. A field
// added here reaches both pools registered below.
template <class Pool>
void RegisterPool(engine::TypeRegistry& registry, const char* name) {
    registry.Component<Pool>(name)
        .template Field<std::vector<engine::Handle<engine::GameObject>>>("templates",
                                                                         &Pool::templates)
        .template Field<int>("objectsCount", &Pool::objectsCount)
        .template Field<engine::Handle<engine::GameObject>>("bornPos", &Pool::bornPos);
}

// Covers balls, money, diamonds and the shop. Components without a Field call are still
// registered, so they can be named, but they expose no editable value here.
void RegisterEconomyTypes(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    registry.Component<BallManager>("BallManager").Field("carball", &BallManager::carball);
    registry.Component<CarBall>("CarBall").Field("balls", &CarBall::balls);
    // These two names are resolved through the call registry, and the CarBall entry above covers
    // its data alone. Removing either line leaves the field intact but makes that method
    // unreachable by name.
    calls.Add<CarBall>("ShowBall", &CarBall::ShowBall);
    calls.Add<CarBall>("HideBall", &CarBall::HideBall);
    registry.Component<MoneyManager>("MoneyManager");
    registry.Component<DiamondManager>("DiamondManager");
    registry.Component<PlaygroundDataManager>("PlaygroundDataManager");
    // If this label is left unset, PlaygroundUI::UpdateMoneyNum logs a warning and shows nothing.
    registry.Component<PlaygroundUI>("PlaygroundUI")
        .Field("moneyNumText", &PlaygroundUI::moneyNumText);
    registry.Component<BallShop>("BallShop")
        .Field("guideArrow", &BallShop::guideArrow)
        .Field("guidePanel", &BallShop::guidePanel)
        .Field("nextGuidePanel", &BallShop::nextGuidePanel)
        .Field("nextGuideArrow", &BallShop::nextGuideArrow);
    RegisterPool<BallPool>(registry, "BallPool");
    RegisterPool<FakeMoneyPool>(registry, "FakeMoneyPool");
}

// Registers the five fields that pay spots share and returns the builder, so a caller can chain
// the fields special to its class. Spot must have members of exactly these value types, counting
// inherited ones.
template <class Spot>
engine::TypeRegistry::Builder<Spot> RegisterSpot(engine::TypeRegistry& registry, const char* name) {
    // The builder is kept in a variable because the chain below ends in whatever Field returns,
    // while the function has to hand back a Builder for Spot.
    auto builder = registry.Component<Spot>(name);
    // Explicit value types allow a pointer to a member of a shared base class to convert to a
    // pointer to a member of Spot; deduction would see the base class instead.
    builder.template Field<bool>("isAD", &Spot::isAD)
        .template Field<engine::Handle<engine::GameObject>>("building", &Spot::building)
        .template Field<int>("unlockMoney", &Spot::unlockMoney)
        .template Field<engine::Handle<engine::TextMesh>>("moneyText", &Spot::moneyText)
        .template Field<engine::Handle<engine::SpriteRenderer>>("fill", &Spot::fill);
    return builder;
}

// Unlock and upgrade spots take the shared list first and then add their own fields. The building
// components follow with separate entries.
void RegisterSpotTypes(engine::TypeRegistry& registry) {
    // For this class the result is eight fields: five from RegisterSpot and the three chained
    // here. The string for the last one repeats the member's spelling, and correcting one without
    // the other would separate the registered name from the code.
    RegisterSpot<UnlockTriggerCtrl>(registry, "UnlockTriggerCtrl")
        .Field("isFirstTrigger", &UnlockTriggerCtrl::isFirstTrigger)
        .Field("lockImage", &UnlockTriggerCtrl::lockImage)
        .Field("nextUnlockBulidings", &UnlockTriggerCtrl::nextUnlockBulidings);
    RegisterSpot<UpgradeTriggerCtrl>(registry, "UpgradeTriggerCtrl")
        .Field("upOneLevelBuild", &UpgradeTriggerCtrl::upOneLevelBuild);
    // Registered without RegisterSpot, so none of the shared pay spot fields are exposed under
    // this name.
    registry.Component<ADUnlockTriggerCtrl>("ADUnlockTriggerCtrl");
    registry.Component<BuildingMananger>("BuildingMananger");
    registry.Component<BuildingCtrl>("BuildingCtrl")
        .Field("touristAITargetPos", &BuildingCtrl::touristAITargetPos)
        .Field("animator", &BuildingCtrl::animator);
}

// Both components carry a field called totalTimeSeconds and one called fill. The names do not
// collide because fields are added to the builder of their own component.
void RegisterTimerTypes(engine::TypeRegistry& registry) {
    registry.Component<ConstructionCtrl>("ConstructionCtrl")
        .Field("building", &ConstructionCtrl::building)
        .Field("upperLevelBuilding", &ConstructionCtrl::upperLevelBuilding)
        .Field("totalTimeSeconds", &ConstructionCtrl::totalTimeSeconds)
        .Field("fill", &ConstructionCtrl::fill)
        .Field("upgradeFx", &ConstructionCtrl::upgradeFx);
    registry.Component<DiamondProgress>("DiamondProgress")
        .Field("totalTimeSeconds", &DiamondProgress::totalTimeSeconds)
        .Field("diamondAmount", &DiamondProgress::diamondAmount)
        .Field("fill", &DiamondProgress::fill)
        .Field("diamond", &DiamondProgress::diamond)
        .Field("progress", &DiamondProgress::progress)
        .Field("trigger", &DiamondProgress::trigger);
}

// One PopPanel class serves several kinds of panel. The panelType value selects its branches at
// run time, and a button or label that a kind does not use may stay unset, since PopPanel tests
// those handles before using them.
void RegisterPanelTypes(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    registry.Component<PopPanel>("PopPanel")
        .Field("panelType", &PopPanel::panelType)
        .Field("bg", &PopPanel::bg)
        .Field("timerFill", &PopPanel::timerFill)
        .Field("timerText", &PopPanel::timerText)
        .Field("gemNumText", &PopPanel::gemNumText)
        .Field("adButton_FastCollectGem", &PopPanel::adButton_FastCollectGem)
        .Field("button_CollectGem", &PopPanel::button_CollectGem)
        .Field("adButton_DoubleGem", &PopPanel::adButton_DoubleGem)
        .Field("adButton_FastBuild", &PopPanel::adButton_FastBuild)
        .Field("closeButton", &PopPanel::closeButton)
        .Field("diamondStartPos", &PopPanel::diamondStartPos);
    // Reachable by name for UI elements, in contrast to the button handlers that PopPanel connects
    // itself in Awake.
    calls.Add<PopPanel>("ResetDiamondProgress", &PopPanel::ResetDiamondProgress);
    // Holds one panel per kind; PopPanel goes through this manager to open the collect panel after
    // a fast collect panel closes.
    registry.Component<PopPanelManager>("PopPanelManager")
        .Field("collectGemPanel", &PopPanelManager::collectGemPanel)
        .Field("fastCollectGemPanel", &PopPanelManager::fastCollectGemPanel)
        .Field("fastBuildPanel", &PopPanelManager::fastBuildPanel);
}

// Groups the arrows, hints and tutorial pieces. Adding a component here takes a Component call for
// its name and, if the UI must trigger it, a matching entry in the call registry.
void RegisterGuidanceTypes(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    // The four durations are read when PlayerMoveTips::Start builds its blink sequence, so
    // changing them later does not alter a blink already running. The distance is read on every
    // update and takes effect at once.
    registry.Component<PlayerMoveTips>("PlayerMoveTips")
        .Field("arrowTip", &PlayerMoveTips::arrowTip)
        .Field("arrwoImageRenderer", &PlayerMoveTips::arrwoImageRenderer)
        .Field("minDistanceSquared", &PlayerMoveTips::minDistanceSquared)
        .Field("fadeInDuration", &PlayerMoveTips::fadeInDuration)
        .Field("visibleDuration", &PlayerMoveTips::visibleDuration)
        .Field("fadeOutDuration", &PlayerMoveTips::fadeOutDuration)
        .Field("invisibleDuration", &PlayerMoveTips::invisibleDuration);
    registry.Component<BackMainSceneButton>("BackMainSceneButton")
        .Field("backText", &BackMainSceneButton::backText);
    // The registered text must equal the name that the UI element uses, because the compiler
    // cannot compare the two.
    calls.Add<BackMainSceneButton>("JudgeCanStop", &BackMainSceneButton::JudgeCanStop);
    registry.Component<BuyBuildingArrow>("BuyBuildingArrow")
        .Field("guideArrow", &BuyBuildingArrow::guideArrow)
        .Field("guidePanel", &BuyBuildingArrow::guidePanel);
    registry.Component<OldManGuide>("OldManGuide")
        .Field("isOneTap", &OldManGuide::isOneTap)
        .Field("playerPrefsString", &OldManGuide::playerPrefsString)
        .Field("text1", &OldManGuide::text1)
        .Field("text2", &OldManGuide::text2);
    registry.Component<OldManCtrl>("OldManCtrl")
        .Field("canvasGroup", &OldManCtrl::canvasGroup)
        .Field("rect", &OldManCtrl::rect)
        .Field("parkGuidePanel", &OldManCtrl::parkGuidePanel);
    registry.Component<ParkGuidePanel>("ParkGuidePanel")
        .Field("button", &ParkGuidePanel::button)
        .Field("hand", &ParkGuidePanel::hand);
    registry.Component<MenuButtonParkTipsCtrl>("MenuButtonParkTipsCtrl")
        .Field("isEachLevelHasTips", &MenuButtonParkTipsCtrl::isEachLevelHasTips)
        .Field("buttonAnimation", &MenuButtonParkTipsCtrl::buttonAnimation)
        .Field("Tips", &MenuButtonParkTipsCtrl::Tips);
    // A bare entry: the class can be named, with no field to set.
    registry.Component<MainUIPlayground>("MainUIPlayground");
    registry.Component<ParkInterstitialAdManager>("ParkInterstitialAdManager")
        .Field("countdownTimeNum", &ParkInterstitialAdManager::countdownTimeNum);
}

}  // namespace

// Both registries are fetched through Instance, so no caller has to create them or pass them in. A
// new group of components needs its helper called here, otherwise its names stay unregistered.
void RegisterParkTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    engine::UICallRegistry& calls = engine::UICallRegistry::Instance();
    RegisterEconomyTypes(registry, calls);
    RegisterSpotTypes(registry);
    RegisterTimerTypes(registry);
    RegisterPanelTypes(registry, calls);
    RegisterGuidanceTypes(registry, calls);
}
