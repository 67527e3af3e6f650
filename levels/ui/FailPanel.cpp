/*
 * Reports the failed level when the panel is enabled, then darkens its backdrop and plays the
 * effect once that tween ends. The button wired in Awake leads to Retry. Retry hands the next step
 * to the panel manager before closing this panel.
 */
#include "levels/ui/FailPanel.h"

#include <string>

#include "ads/analytics/RavoGameAnalyticsManager.h"
#include "levels/LevelAnalytics.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/math/Color.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/ui/Image.h"

using RavoTivra::Analytics::RavoGameAnalyticsManager;

void FailPanel::Awake() {
    if (engine::Button* retry = retryButton.get()) {
        retry->onClick().AddListener(engine::Delegate<void()>::Bind(this, &FailPanel::Retry));
    }
}

void FailPanel::OnEnable() {
    const int level = LevelAnalytics::SavedLevelNum();
    engine::Debug::Log("当前关卡：" + std::to_string(level));
    if (RavoGameAnalyticsManager* ravo = RavoGameAnalyticsManager::Instance()) {
        ravo->TrackGameLevelFailed(level);
    }
    // The report is already sent here, so a panel without an Image skips both the darkening and
    // the effect.
    engine::Image* backdrop = GetComponent<engine::Image>();
    if (!backdrop) {
        return;
    }
    // The callback holds a handle of its own and not `this`, because the effect may be gone after
    // the 0.5 s.
    engine::Handle<engine::ParticleSystem> effect = fx;
    engine::TweenColor(*backdrop, {0.0f, 0.0f, 0.0f, kDarkAlpha}, kDarkenSeconds)
        .OnComplete([effect] {
            if (engine::ParticleSystem* particles = effect.get()) {
                particles->Play();
            }
        });
}

void FailPanel::Retry() {
    if (MyUIManager* ui = MyUIManager::Instance()) {
        ui->Close();
    }
    Close();
}
