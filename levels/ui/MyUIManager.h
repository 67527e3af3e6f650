#pragma once
// STAND-IN until the level panel manager is built (it replaces this file and its .cpp). It
// offers the operations the running level, the truck goal and the ball counting call, and does
// what the panel manager does with them: switch the panel objects on and off, and reload the
// level on Close. The panels themselves (result, play, home) are later work; here they are the
// plain objects set in the scene.
#include <string_view>

#include "levels/ui/CoinTweenPanel.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class MyUIManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyUIManager";

    // The scene's panel manager once it is created, or none.
    static MyUIManager* Instance();

    engine::Handle<engine::GameObject> successPanel;
    engine::Handle<engine::GameObject> playPanel;
    engine::Handle<engine::GameObject> mainPanel;
    engine::Handle<engine::GameObject> gemPanel;
    engine::Handle<engine::GameObject> startPanel;
    engine::Handle<CoinTweenPanel> coinTweenPanel;
    // The next Close shows the result panel instead of reloading the level.
    bool _isShowSuccessPanel = false;

    void OpenPlayPanel() { Switch(playPanel, true); }
    void ClosePlayPanel() { Switch(playPanel, false); }
    void OpenSuccessPanel() { Switch(successPanel, true); }
    void CloseSuccessPanel() { Switch(successPanel, false); }
    void OpenGemPanel() { Switch(gemPanel, true); }
    void CloseGemPanel() { Switch(gemPanel, false); }
    // Keeps the start overlay off (after a won level).
    void OpenStartPanel() { Switch(startPanel, false); }
    void OpenMainPanel();
    // Shows the pending result panel, or reloads the level of the current number.
    void Close();

    void Awake() override;

  private:
    static void Switch(const engine::Handle<engine::GameObject>& panel, bool on);
};
