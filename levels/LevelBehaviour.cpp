/*
 * Opens a level in Awake and stops its ball counting in OnDestroy. Awake reads the saved level
 * number once and uses it for every report, then resets the camera, terrain and counters. Camera,
 * terrain and tracker are each skipped when absent.
 */
#include "levels/LevelBehaviour.h"

#include <string>

#include "ads/analytics/RavoGameAnalyticsManager.h"
#include "levels/BallsCountLevelManager.h"
#include "levels/CameraController.h"
#include "levels/LevelAnalytics.h"
#include "levels/SliderCtrl.h"
#include "levels/terrain/LevelManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/sdk/EventAnalyticsSdk.h"

using RavoTivra::Analytics::RavoGameAnalyticsManager;

namespace {
constexpr float kHideSliderDelay = 0.1f;
}

void LevelBehaviour::Awake() {
    const int level = LevelAnalytics::SavedLevelNum();
    ReportStart(level);
    if (CameraController* camera = CameraController::Instance()) {
        camera->finished = false;
    }
    engine::Debug::Log("当前关卡：" + std::to_string(level));
    // These levels send an extra named event: level 10 logs "Level_10" besides its progression
    // start, level 7 only the latter.
    if (level == 20 || level == 10 || level == 5) {
        engine::EventAnalyticsSdk::Instance().LogEvent("Level_" + std::to_string(level));
    }
    if (LevelManager* terrain = LevelManager::Instance()) {
        terrain->FindRegions();
        terrain->isPlaying = true;
    }
    Invoke("HideSlider", kHideSliderDelay, [this] { HideSlider(); });
    // The counters restart before the level's balls count themselves in.
    BallsCountLevelManager::InitializeBallsCountManager(true);
}

void LevelBehaviour::ReportStart(int level) {
    LevelAnalytics::SendProgression(engine::AnalyticsProgressionStatus::Start,
                                    "Level_" + std::to_string(level));
    // The tracker takes the bare number, the progression event the "Level_" form.
    if (RavoGameAnalyticsManager* ravo = RavoGameAnalyticsManager::Instance()) {
        ravo->TrackGameLevelStart(level);
    }
}

void LevelBehaviour::HideSlider() {
    // Looked up when the delay has passed, so a slider created in the meantime is found too.
    if (SliderCtrl* slider = engine::FindObjectOfType<SliderCtrl>()) {
        slider->HideSlider();
    }
}

void LevelBehaviour::OnDestroy() {
    BallsCountLevelManager::InitializeBallsCountManager(false);
}
