/*
 * Fills two registries by name: the type registry with components and their editor fields, and the
 * UI call registry with methods that can be invoked by name. RegisterCoreTypes fetches both shared
 * registries, registers the scene and start-up components itself, and passes the registries to
 * three helpers for sounds, panels and pools, and views. The strings are the lookup keys, so they
 * have to stay in step with the names used in scenes and templates, even if a C++ member is
 * renamed.
 */
#include "core/CoreTypes.h"

#include "core/AsyncLoadScene.h"
#include "core/AudioManager.h"
#include "core/BGMManager.h"
#include "core/EllipsisAnimation.h"
#include "core/FeedbackSoundEffects.h"
#include "core/GameInit.h"
#include "core/LoadingProgress.h"
#include "core/NewAudioManager.h"
#include "core/NewSFXManager.h"
#include "core/PanelBase.h"
#include "core/ParticleAutoDestruction.h"
#include "core/PoolManager.h"
#include "core/RandomColor.h"
#include "core/ResetAllScriptableObject.h"
#include "core/SFXManager.h"
#include "core/SafeArea.h"
#include "core/SettingsMenu.h"
#include "core/SoundSwitch.h"
#include "core/SwitchScenes.h"
#include "core/TextTypewriter.h"
#include "core/UICamera.h"
#include "core/VibratorManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICallRegistry.h"

namespace {

void RegisterSoundTypes(engine::TypeRegistry& registry) {
    // The list type is spelled out because clip_list is declared in the EffectPlayer base, so the
    // member pointer has the base's class type and not SFXManager's. The order of the list
    // matters, since PlayClip picks clips by fixed index.
    registry.Component<SFXManager>("SFXManager")
        .Field<SFXManager::ClipList>("clip_list", &SFXManager::clip_list);
    registry.Component<NewSFXManager>("NewSFXManager")
        .Field<NewSFXManager::ClipList>("clip_list", &NewSFXManager::clip_list);
    // BGMManager plays index 0 of this list in Awake; with an empty list it stays silent.
    registry.Component<BGMManager>("BGMManager").Field("bgm_clip_list", &BGMManager::bgm_clip_list);
    // This handle is what AudioManager's HeldPlayer returns. Left unset, a sound switch reaches
    // only the registered player.
    registry.Component<AudioManager>("AudioManager").Field("sfxManager", &AudioManager::sfxManager);
    registry.Component<NewAudioManager>("NewAudioManager")
        .Field("newSFXManager", &NewAudioManager::newSFXManager);
    // Registered by name alone, with no editor fields to set.
    registry.Component<SoundSwitch>("SoundSwitch");
    // The sprites are indexed by feedback step, 0 to 4, so their order has to follow the steps.
    // The key "ckeckTime" is spelled like its member.
    registry.Component<FeedbackSoundEffects>("FeedbackSoundEffects")
        .Field("image", &FeedbackSoundEffects::image)
        .Field("imageSpriteArray", &FeedbackSoundEffects::imageSpriteArray)
        .Field("ckeckTime", &FeedbackSoundEffects::ckeckTime);
}

void RegisterPanelAndPoolTypes(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    registry.Component<PanelBase>("PanelBase");
    // A component's registration does not expose its methods; each one that is to be called by
    // name needs its own entry here.
    calls.Add<PanelBase>("Open", &PanelBase::Open);
    calls.Add<PanelBase>("Close", &PanelBase::Close);
    registry.Component<PoolManager>("PoolManager")
        .Field("templates", &PoolManager::templates)
        .Field("objectsCount", &PoolManager::objectsCount)
        .Field("bornPos", &PoolManager::bornPos);
    calls.Add<PoolManager>("FillPool", &PoolManager::FillPool);
    calls.Add<PoolManager>("AllObjectReturnToPool", &PoolManager::AllObjectReturnToPool);
    calls.Add<PoolManager>("DelayGetFromPool", &PoolManager::DelayGetFromPool);
    calls.Add<PoolManager>("DelayAllObjectReturnToPool", &PoolManager::DelayAllObjectReturnToPool);
}

void RegisterViewTypes(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    registry.Component<SafeArea>("SafeArea");
    registry.Component<TextTypewriter>("TextTypewriter")
        .Field("textComponent", &TextTypewriter::textComponent)
        .Field("delay", &TextTypewriter::delay);
    // The label is the one on its own object, taken when it starts.
    registry.Component<EllipsisAnimation>("EllipsisAnimation")
        .Field("animationSpeed", &EllipsisAnimation::animationSpeed);
    calls.Add<EllipsisAnimation>("StopAnimation", &EllipsisAnimation::StopAnimation);
    registry.Component<RandomColor>("RandomColor").Field("ballColor", &RandomColor::ballColor);
    registry.Component<UICamera>("UICamera");
    registry.Component<ParticleAutoDestruction>("ParticleAutoDestruction")
        .Field("notBackToPool", &ParticleAutoDestruction::notBackToPool);
    registry.Component<SettingsMenu>("SettingsMenu");
    calls.Add<SettingsMenu>("ToggleActive", &SettingsMenu::ToggleActive);
}

}  // namespace

void RegisterCoreTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Component<GameInit>("GameInit");
    registry.Component<LoadingProgress>("LoadingProgress");
    registry.Component<SwitchScenes>("SwitchScenes")
        .Field("fakeLoadingCanvas", &SwitchScenes::fakeLoadingCanvas)
        .Field("targetSceneName", &SwitchScenes::targetSceneName);
    // Separate from the type registry: a class may have entries in either one or in both, as
    // SwitchScenes does.
    engine::UICallRegistry& calls = engine::UICallRegistry::Instance();
    calls.Add<SwitchScenes>("OnBtnClick", &SwitchScenes::OnBtnClick);
    calls.Add<GameInit>("LoadNext", &GameInit::LoadNext);
    calls.Add<ResetAllScriptableObject>("ClearAllData", &ResetAllScriptableObject::ClearAllData);
    // The progress count is left out, so it starts from the 0 in its declaration and not from
    // scene data.
    registry.Component<AsyncLoadScene>("AsyncLoadScene")
        .Field("loadingText", &AsyncLoadScene::loadingText)
        .Field("progressBar", &AsyncLoadScene::progressBar);
    registry.Component<ResetAllScriptableObject>("ResetAllScriptableObject")
        .Field("dataAssets", &ResetAllScriptableObject::dataAssets);
    registry.Component<VibratorManager>("VibratorManager")
        .Field("isUpdateVibrate", &VibratorManager::isUpdateVibrate);
    RegisterSoundTypes(registry);
    RegisterPanelAndPoolTypes(registry, calls);
    RegisterViewTypes(registry, calls);
}
