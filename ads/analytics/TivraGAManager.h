#pragma once
// Starts the Tivra SDK (com.teskaro.tivrainit.TivraSDKInit, through the Java bridge) when its
// object is created and sends it two messages per run: a game-start message right after the
// start-up and a game-quit message with the total online time when the application quits.
// The account key and secret are deployment settings (DeploymentSettings::kTivraAppKey and
// kTivraAppSecret) and never reach the log; only the app id is logged.
//
// The first manager survives scene loads; a later one removes itself. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Assets::Scripts::Manager {

class TivraGAManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "TivraGAManager";
    static constexpr const char* kTivraClass = "com.teskaro.tivrainit.TivraSDKInit";

    static inline engine::Handle<TivraGAManager> Instance;

    TivraGAManager();
    TivraGAManager(const TivraGAManager&) = default;

    std::int64_t appId = 0;  // editor value
    std::string appKey;      // deployment setting
    std::string appSecret;   // deployment setting
    std::string packName = "Vantoria 3D";
    bool _isInit = false;
    std::int64_t _startTime = 0;  // seconds; the epoch until the start-up

    void Awake() override;
    void OnApplicationQuit() override;

    // "phone" or "tablet" for a handheld (an "iPad" model), "pc" for anything else.
    static std::string DeviceCategory();

  private:
    // Not guarded: a failing Java call ends the start-up (or the quit message) where it is.
    void Init();
    void SendStartMessage() const;
    void SendQuitMessage() const;
    static std::int64_t Now();
};

}  // namespace Assets::Scripts::Manager
