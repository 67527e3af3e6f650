#pragma once
// The head-up panel of a running level: the level's name, the replay button (an interstitial,
// then the level again from the home screen) and the rewarded skip, which pays with an ad for
// the next level. While it is up the gem counter is hidden.
#include <string_view>

#include "core/PanelBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class PlayPanel : public PanelBase {
  public:
    static constexpr std::string_view kTypeName = "PlayPanel";
    static constexpr float kLevelTextDelay = 0.01f;

    engine::Handle<engine::Button> replayButton;
    engine::Handle<engine::Button> skipButton;  // bound to OnSkipLevelButtonClick in the editor
    engine::Handle<engine::GameObject> game;
    engine::Handle<engine::Text> levelText;

    void SetLevelText();
    void OnSkipLevelButtonClick();
    void SkipLevel();
    void Replay();
    // Advances the level and reloads it.
    void Close() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
