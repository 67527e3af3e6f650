#pragma once
// Starts the social SDK once and reports an app activation at start and on every return from
// the background, so that its install and retention statistics count. Survives scene loads.
#include <string_view>

#include "platform/engine/Component.h"

class MyFacebookSDk : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyFacebookSDk";

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // Activates the app when the SDK is initialised; else starts the initialisation, which
    // activates the app when it completes.
    static void InitializeOrActivate();
};
