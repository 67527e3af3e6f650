/*
 * Describes the core's components, its ball asset and its button handlers to the engine's two
 * registries. Each entry ties a text name to a C++ member, grouped by game flow, sound, shop and
 * display. RegisterClassicTypes runs the groups with the same pair of registries and finally
 * connects the terrain generator to the current level. Names are plain strings, so renaming a
 * member in C++ leaves the registered name as it was, odd spellings included.
 */
#include "levels/classic/ClassicTypes.h"

#include "levels/classic/AudioSettings.h"
#include "levels/classic/BallAssets.h"
#include "levels/classic/BallDATA.h"
#include "levels/classic/BallHolder.h"
#include "levels/classic/CoinDisplay.h"
#include "levels/classic/Finish.h"
#include "levels/classic/GameManager.h"
#include "levels/classic/LevelDisplay.h"
#include "levels/classic/Loader.h"
#include "levels/classic/Logo.h"
#include "levels/classic/ShopManager.h"
#include "levels/classic/SoundManager.h"
#include "levels/classic/UIManager.h"
#include "levels/terrain/RegionGenerator.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICallRegistry.h"

namespace {

void RegisterGame(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    // Only editor values are listed; won, lost and collectedAmount start from their defaults in
    // each new manager. A levelGoal given here lasts only when autoBalls is off, since
    // InitializeGame otherwise overwrites it with a count. The wallet is read through the
    // FieldCodec specialised for it in GameManager.cpp.
    registry.Component<GameManager>("GameManager")
        .Field("level", &GameManager::level)
        .Field("levelGoal", &GameManager::levelGoal)
        .Field("autoBalls", &GameManager::autoBalls)
        .Field("wallet", &GameManager::wallet);
    calls.Add<GameManager>("Reload", &GameManager::Reload);
    calls.Add<GameManager>("CloseGame", &GameManager::CloseGame);
    calls.Add<GameManager>("PlayerLost", &GameManager::PlayerLost);
    // lastLevelIndex is left out because Loader::Awake takes it from the preferences.
    registry.Component<Loader>("Loader").Field("lastScene", &Loader::lastScene);
    calls.Add<Loader>("NextLevel", &Loader::NextLevel);
    // No field is needed: Logo::Awake finds the tagged object itself.
    registry.Component<Logo>("Logo");
    // The gauge's animator, anim, is not a field either; Finish::Awake takes it from the box's own
    // object, whereas boxAnim has to be assigned.
    registry.Component<Finish>("Finish")
        .Field("waitTimer", &Finish::waitTimer)
        .Field("boxAnim", &Finish::boxAnim)
        .Field("textMesh", &Finish::textMesh)
        .Field("confetti", &Finish::confetti)
        .Field("isActive", &Finish::isActive);
}

void RegisterSound(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    // A value given for isOn does not last: SoundManager::Awake replaces it with the stored
    // switch.
    registry.Component<SoundManager>("SoundManager")
        .Field("sfxSource", &SoundManager::sfxSource)
        .Field("musicSource", &SoundManager::musicSource)
        .Field("winSound", &SoundManager::winSound)
        .Field("ballSound", &SoundManager::ballSound)
        .Field("hitSound", &SoundManager::hitSound)
        .Field("isOn", &SoundManager::isOn);
    registry.Component<AudioSettings>("AudioSettings")
        .Field("on", &AudioSettings::on)
        .Field("off", &AudioSettings::off);
    calls.Add<AudioSettings>("ChangeSettings", &AudioSettings::ChangeSettings);
}

void RegisterShop(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    // BallDATA is registered as an asset, not a component: ShopManager and the holders share it by
    // pointer, and SelectBall compares those pointers.
    registry.Asset<BallDATA>("BallDATA")
        .Field("icon", &BallDATA::icon)
        .Field("mesh", &BallDATA::mesh)
        .Field("isPreunklocked", &BallDATA::isPreunklocked);
    registry.Component<ShopManager>("ShopManager")
        .Field("skins", &ShopManager::skins)
        .Field("holderTemplate", &ShopManager::holderTemplate)
        .Field("contentTransform", &ShopManager::contentTransform);
    // The ball itself is not a field, because ShopManager::GenerateHolders gives each copy its own
    // through BallHolder::Set.
    registry.Component<BallHolder>("BallHolder")
        .Field("unlocked", &BallHolder::unlocked)
        .Field("locked", &BallHolder::locked)
        .Field("selected", &BallHolder::selected)
        .Field("icon", &BallHolder::icon)
        .Field("price", &BallHolder::price);
    calls.Add<BallHolder>("HandlePressButton", &BallHolder::HandlePressButton);
    registry.Component<BallAssets>("BallAssets")
        .Field("meshIndex", &BallAssets::meshIndex)
        .Field("meshes", &BallAssets::meshes);
}

void RegisterLabelsAndPanel(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    registry.Component<CoinDisplay>("CoinDisplay").Field("moneyText", &CoinDisplay::moneyText);
    // LevelDisplay finds its label in Awake, so it has nothing to register.
    registry.Component<LevelDisplay>("LevelDisplay");
    registry.Component<UIManager>("UIManager")
        .Field("gameOverAnim", &UIManager::gameOverAnim)
        .Field("menuAnim", &UIManager::menuAnim)
        .Field("collectedPointsText", &UIManager::collectedPointsText)
        .Field("levelCompletdText", &UIManager::levelCompletdText);
    calls.Add<UIManager>("HideMenu", &UIManager::HideMenu);
    calls.Add<UIManager>("Next", &UIManager::Next);
    // Both reward handlers take a success flag, unlike HideMenu and Next, and pay nothing when it
    // is false.
    calls.Add<UIManager>("GetReward", &UIManager::GetReward);
    calls.Add<UIManager>("GetReward2", &UIManager::GetReward2);
}

}  // namespace

void RegisterClassicTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    engine::UICallRegistry& calls = engine::UICallRegistry::Instance();
    RegisterGame(registry, calls);
    RegisterSound(registry, calls);
    RegisterShop(registry, calls);
    RegisterLabelsAndPanel(registry, calls);
    // The function is passed, not its result, so a call made in a later scene finds that scene's
    // manager.
    RegionGenerator::SetLevelSource(&GameManager::CurrentLevel);
}
