#pragma once
// The module's centre: it identifies the device, runs the start-up (local archive, region
// answer and report host, login, the user's points, entry-widget refresh), decides whether the
// module may show itself (CanShow) and send reports (CanReport), watches whether promoted games
// get installed after the player tapped them, and runs queued actions on the main thread once
// per frame. The start-up runs once, when the object starts (after the release gate switched
// the module's root on); a failed network step ends it, and the flags keep what was decided.
#include <functional>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cross_promotion/core/CP_MonoSingleton.h"
#include "cross_promotion/network/UserData.h"
#include "cross_promotion/network/UserInfo.h"
#include "platform/async/Task.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"

namespace CrossPromotion::UI {
struct RewardItemConfig;
}

namespace CrossPromotion::Core {

class CrossPromotionCore : public CP_MonoSingleton<CrossPromotionCore> {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.Core.CrossPromotionCore";
    static constexpr float POLLING_INTERVAL = 1.0f;   // seconds between watch checks (game time)
    static constexpr float POLLING_TIMEOUT = 300.0f;  // seconds a watch lives (real time)

    using InstallCallback = std::function<void(bool)>;

    // Editor fields.
    bool enableMemoryDiagnostics = false;
    float memoryDiagnosticsIntervalSeconds = 60.0f;

    const std::string& Uid() const { return uid_; }
    const std::string& ReportDomain() const { return _reportDomain; }
    bool CanReport() const { return canReport_; }
    bool CanShow() const { return canShow_; }
    // The delivery profile, edited in place by the profile form.
    ::UserInfo& UserInfo() { return userInfo_; }
    const ::UserInfo& UserInfo() const { return userInfo_; }
    const std::optional<::UserData>& UserData() const { return userData_; }
    // Stores the record; raises OnIntegralChange when both records exist and the points differ.
    void SetUserData(std::optional<::UserData> value);

    bool EnableMemoryDiagnostics() const { return enableMemoryDiagnostics; }
    void SetEnableMemoryDiagnostics(bool on) { enableMemoryDiagnostics = on; }
    float MemoryDiagnosticsIntervalSeconds() const { return memoryDiagnosticsIntervalSeconds; }
    // Values below 1 s become 1 s.
    void SetMemoryDiagnosticsIntervalSeconds(float seconds);

    void AddFindTargetGameInstallStatusTask(const std::string& gamePkgName,
                                            InstallCallback onGameInstallStatusChanged);
    void RemoveFindTargetGameInstallStatusTask(const std::string& gamePkgName);
    void CheckGameInstallStatus(const std::string& packageName);
    void CheckGameInstallStatusWithCallback(const std::string& packageName);
    // Main thread only; an empty action is ignored.
    void EnqueueMainThreadAction(std::function<void()> action);

    bool IsWatching(const std::string& gamePkgName) const {
        return _targetGamePackages.count(gamePkgName) > 0;
    }

    engine::Event<int> OnIntegralChange;
    // The host's reward hook, invoked by the reward popup with the items received.
    engine::Event<const std::vector<UI::RewardItemConfig>&> OnGetReward;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Task<> StartUp();
    engine::Routine WatchRoutine();
    void CheckGameInstallStatusBase(const std::string& pkg, bool force);
    void Report(const char* label, const std::string& pkg, bool installed);
    void RemoveWatch(const std::string& pkg);
    void DrainMainThreadActions();
    void WriteDiagnostics();

    std::string uid_;
    std::optional<::UserData> userData_ = ::UserData{};
    std::string _reportDomain;
    bool canReport_ = false;
    bool canShow_ = false;
    ::UserInfo userInfo_;
    float _nextDiagnosticsLogTime = 0.0f;
    std::queue<std::function<void()>> _mainThreadActions;
    std::set<std::string> _targetGamePackages;
    std::map<std::string, bool> _gameInstallStatus;
    std::map<std::string, InstallCallback> _gameInstallCallbacks;
    std::map<std::string, float> _gamePollingStartTime;
    std::map<std::string, bool> _lastCallbackStatus;
    engine::Coroutine watch_;
};

}  // namespace CrossPromotion::Core
