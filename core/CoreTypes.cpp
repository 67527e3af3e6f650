#include "core/CoreTypes.h"

#include "core/AsyncLoadScene.h"
#include "core/AudioManager.h"
#include "core/BGMManager.h"
#include "core/FeedbackSoundEffects.h"
#include "core/GameInit.h"
#include "core/LoadingProgress.h"
#include "core/NewAudioManager.h"
#include "core/NewSFXManager.h"
#include "core/PanelBase.h"
#include "core/PoolManager.h"
#include "core/ResetAllScriptableObject.h"
#include "core/SFXManager.h"
#include "core/SoundSwitch.h"
#include "core/SwitchScenes.h"
#include "core/VibratorManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICallRegistry.h"

namespace {

void RegisterSoundTypes(engine::TypeRegistry& registry) {
    registry.Component<SFXManager>("SFXManager")
        .Field<SFXManager::ClipList>("clip_list", &SFXManager::clip_list);
    registry.Component<NewSFXManager>("NewSFXManager")
        .Field<NewSFXManager::ClipList>("clip_list", &NewSFXManager::clip_list);
    registry.Component<BGMManager>("BGMManager").Field("bgm_clip_list", &BGMManager::bgm_clip_list);
    registry.Component<AudioManager>("AudioManager").Field("sfxManager", &AudioManager::sfxManager);
    registry.Component<NewAudioManager>("NewAudioManager")
        .Field("newSFXManager", &NewAudioManager::newSFXManager);
    registry.Component<SoundSwitch>("SoundSwitch");
    registry.Component<FeedbackSoundEffects>("FeedbackSoundEffects")
        .Field("image", &FeedbackSoundEffects::image)
        .Field("imageSpriteArray", &FeedbackSoundEffects::imageSpriteArray)
        .Field("ckeckTime", &FeedbackSoundEffects::ckeckTime);
}

}  // namespace

void RegisterCoreTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Component<GameInit>("GameInit");
    registry.Component<LoadingProgress>("LoadingProgress");
    registry.Component<SwitchScenes>("SwitchScenes")
        .Field("fakeLoadingCanvas", &SwitchScenes::fakeLoadingCanvas)
        .Field("targetSceneName", &SwitchScenes::targetSceneName);
    engine::UICallRegistry& calls = engine::UICallRegistry::Instance();
    calls.Add<SwitchScenes>("OnBtnClick", &SwitchScenes::OnBtnClick);
    calls.Add<GameInit>("LoadNext", &GameInit::LoadNext);
    calls.Add<ResetAllScriptableObject>("ClearAllData", &ResetAllScriptableObject::ClearAllData);
    registry.Component<AsyncLoadScene>("AsyncLoadScene")
        .Field("loadingText", &AsyncLoadScene::loadingText)
        .Field("progressBar", &AsyncLoadScene::progressBar);
    registry.Component<ResetAllScriptableObject>("ResetAllScriptableObject");
    registry.Component<VibratorManager>("VibratorManager")
        .Field("isUpdateVibrate", &VibratorManager::isUpdateVibrate);
    registry.Component<PanelBase>("PanelBase");
    registry.Component<PoolManager>("PoolManager")
        .Field("templates", &PoolManager::templates)
        .Field("objectsCount", &PoolManager::objectsCount)
        .Field("bornPos", &PoolManager::bornPos);
    RegisterSoundTypes(registry);
}
