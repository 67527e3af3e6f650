#pragma once
// The social SDK's test scene: login, logout, a canvas payment and a link share on buttons, and
// a label that shows every engine log line. Survives scene loads.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class FBTest : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "FBTest";

    engine::Handle<engine::Text> logText;
    engine::Handle<engine::Button> loginButton;
    // The link shared by the share button (a deployment value).
    std::string shareUrl = "https://developers.facebook.com/";

    FBTest() = default;
    FBTest(const FBTest& other);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Login();
    void Logout();
    void Pay();
    void Share();

  private:
    void Append(const std::string& line);

    bool mirrored_ = false;
    engine::Debug::MirrorId mirror_ = 0;
};
