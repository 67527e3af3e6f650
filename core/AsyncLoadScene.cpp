/*
 * Runs a background scene load beside a progress count that advances by frames, not by the load's
 * real progress.
 */
#include "core/AsyncLoadScene.h"

#include "core/Globe.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void AsyncLoadScene::Start() {
    if (engine::SceneManager::GetActiveScene().name() == "SceneSwitcher") {
        StartCoroutine(AsyncLoading());
    }
}

engine::Routine AsyncLoadScene::AsyncLoading() {
    operation_ = engine::SceneManager::LoadSceneAsync(Globe::nextSceneName);
    if (!operation_) {
        co_return;  // an unknown target: the error is in the log, the bar stays at 100
    }
    // Holds a finished load back; otherwise the new scene could open before the bar is full.
    operation_->setAllowSceneActivation(false);
    co_await operation_->Wait();
}

void AsyncLoadScene::Update() {
    if (curProgressValue < 100) {
        ++curProgressValue;
    }
    if (loadingText) {
        // U+2026, the single ellipsis character.
        loadingText->setText("Loading\u2026" + std::to_string(curProgressValue) + "%");
    }
    if (progressBar) {
        progressBar->setFillAmount(static_cast<float>(curProgressValue) / 100.0f);
    }
    // A load still running after 100 frames keeps this permission and opens once it is done.
    if (curProgressValue == 100 && operation_) {
        operation_->setAllowSceneActivation(true);
    }
}
