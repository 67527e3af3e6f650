#include "core/GameInit.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/GameAnalyticsSdk.h"

void GameInit::Awake() {
    engine::GameAnalyticsSdk::Instance().Initialize();
    engine::Application::setTargetFrameRate(60);
}

void GameInit::Start() {
    Invoke("DestroyAd", ForceEnterGameCd, [this] { DestroyAd(); });
    StartCoroutine(LoadSceneAsync());
    // Release builds run silent: the engine log, and every game log line with it.
    engine::Debug::SetEnabled(engine::Application::isDevelopmentBuild());
}

engine::Routine GameInit::LoadSceneAsync() {
    const auto operation = engine::SceneManager::LoadSceneAsync(1);
    if (!operation) {
        co_return;
    }
    operation->setAllowSceneActivation(false);
    while (!operation->isDone()) {
        // A held load waits at 0.9; it opens once the gate is open too.
        if (operation->progress() >= 0.9f && isNext) {
            operation->setAllowSceneActivation(true);
        }
        co_await engine::NextFrame();
    }
}
