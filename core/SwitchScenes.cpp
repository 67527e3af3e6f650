/*
 * A click announces the closing, stores the target scene's name, shows the cover if there is one
 * and schedules the scene load.
 */
#include "core/SwitchScenes.h"

#include "core/Globe.h"
#include "core/MyEventCenter.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"

void SwitchScenes::OnEnable() {
    if (fakeLoadingCanvas) {
        fakeLoadingCanvas->SetActive(false);
    }
}

void SwitchScenes::OnBtnClick() {
    MyEventCenter::Broadcast(MyEventType::ClosePlayground);
    engine::Debug::Log("clicked");
    // Must be set before the load: ChangeScene names only the transition scene and passes no
    // target.
    Globe::nextSceneName = targetSceneName;
    if (fakeLoadingCanvas) {
        fakeLoadingCanvas->SetActive(true);
    }
    Invoke("ChangeScene", 0.5f, [this] { ChangeScene(); });
}

void SwitchScenes::ChangeScene() {
    engine::SceneManager::LoadScene("SceneSwitcher");
}
