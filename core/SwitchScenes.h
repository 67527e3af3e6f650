#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

// On the buttons that leave a scene: goes to `targetSceneName` through the "SceneSwitcher"
// transition scene, after telling listeners (ClosePlayground) and waiting 0.5 s.
class SwitchScenes : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "SwitchScenes";

    engine::Handle<engine::GameObject> fakeLoadingCanvas;  // optional cover while switching
    std::string targetSceneName;

    void OnEnable() override;
    void OnBtnClick();
    void ChangeScene();
};
