/*
 * Runs three flows over one object's state. StartUp is a coroutine that reads the local archive,
 * then asks the server for the region, the login and the points in that order, because the region
 * answer decides which host the later calls use. The installation watch keeps five containers
 * keyed by package name: WatchRoutine drops expired packages and queues a check for each remaining
 * one, and Update drains that queue. The memory diagnostics are a throttled log line written after
 * the drain.
 */
#include "cross_promotion/core/CrossPromotionCore.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "cross_promotion/archive/ArchiveManager.h"
#include "cross_promotion/core/AndroidUtils.h"
#include "cross_promotion/network/AreaStatus.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/network/HttpManager.h"
#include "cross_promotion/ui/UIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "platform/net/Url.h"
#include "platform/render/GC.h"

namespace CrossPromotion::Core {

namespace {

// The region answer names the host every later request goes to, with the login token, the
// device id and the delivery profile: only an https URL is taken.
bool AcceptableApiHost(const std::string& apiHost) {
    const std::optional<engine::Url> url = engine::Url::Parse(apiHost);
    return url && url->scheme == "https";
}

}  // namespace

void CrossPromotionCore::Awake() {
    uid_ = engine::SystemInfo::deviceUniqueIdentifier();
}

void CrossPromotionCore::OnEnable() {
    watch_ = StartCoroutine(WatchRoutine());
}

// Ends the polling but keeps the watched packages and their start times, so a later OnEnable
// resumes them with a new routine, and the time spent disabled counts towards their timeout.
void CrossPromotionCore::OnDisable() {
    if (watch_) {
        StopCoroutine(watch_);
        watch_ = {};
    }
}

void CrossPromotionCore::Start() {
    StartUp().BindTo(*this).Forget();
}

void CrossPromotionCore::Update() {
    DrainMainThreadActions();
    if (enableMemoryDiagnostics) {
        WriteDiagnostics();
    }
}

void CrossPromotionCore::OnDestroy() {
    _targetGamePackages.clear();
    _gameInstallStatus.clear();
    _gameInstallCallbacks.clear();
    _gamePollingStartTime.clear();
    _lastCallbackStatus.clear();
    engine::Debug::Log("[CrossPromotion] 清理轮询数据完成");
}

void CrossPromotionCore::SetUserData(std::optional<::UserData> value) {
    // Compared before the move replaces the old record. Going from 100 to 120 points raises the
    // event with 120, while a record that follows an empty one raises nothing. The event comes
    // after the store, so subscribers that read UserData() see the new record.
    const bool changed = value && userData_ && value->integral != userData_->integral;
    userData_ = std::move(value);
    if (changed) {
        OnIntegralChange.Invoke(userData_->integral);
    }
}

void CrossPromotionCore::SetMemoryDiagnosticsIntervalSeconds(float seconds) {
    memoryDiagnosticsIntervalSeconds = seconds < 1.0f ? 1.0f : seconds;
}

engine::Task<> CrossPromotionCore::StartUp() {
    uid_ = engine::SystemInfo::deviceUniqueIdentifier();
    try {
        if (Archive::ArchiveManager* archive = Archive::ArchiveManager::Instance()) {
            archive->LoadArchiveData();
            archive->CheckAndResetDailyData();
            userInfo_ = archive->LoadUserInfo();
        }
    } catch (const std::exception&) {
        // The local archive is optional for the start-up.
    }
    Network::HttpManager* transport = Network::HttpManager::Instance();
    Network::HttpHandler* server = Network::HttpHandler::Instance();
    if (!transport || !server) {
        co_return;
    }
    if (!transport->HasServerAddress()) {
        // No server is configured (a run without an address): the module stays hidden and
        // silent, as after a failed region answer, without sending anything.
        engine::Debug::Log("[CrossPromotion] 未配置服务器地址，跳过联网启动");
        if (UI::UIManager* widgets = UI::UIManager::Instance()) {
            widgets->InitRefreshCPItemDisplay();  // hidden: CanShow stays false
        }
        co_return;
    }
    const std::optional<AppHostAndInfo> region = co_await server->GetReportDomain();
    if (!region) {
        throw std::runtime_error("[CrossPromotion] 获取区域信息失败，启动结束");
    }
    // Fetched again after the wait, because the singleton may have been destroyed while the
    // coroutine was suspended.
    transport = Network::HttpManager::Instance();
    if (!transport) {
        co_return;
    }
    // The host is settled before the login, so the login request already goes to it. An empty base
    // URL leaves the configured address in use.
    if (region->apiHost.empty()) {
        _reportDomain.clear();
        transport->SetRuntimeBaseUrl("");
    } else if (AcceptableApiHost(region->apiHost)) {
        _reportDomain = region->apiHost;
        transport->SetRuntimeBaseUrl(region->apiHost);
    } else {
        engine::Debug::LogWarning("[CrossPromotion] 拒绝非https的上报域名，继续使用配置的地址: " +
                                  region->apiHost);
        _reportDomain.clear();
        transport->SetRuntimeBaseUrl("");
    }
    // Reporting needs areaStatus 0. Showing needs this app in the list with appStatus false and an
    // areaStatus other than 2, so status 1 shows the module without reports. An app missing from
    // the list stays hidden, and the first entry with its package name decides.
    canReport_ = region->areaStatus == static_cast<int>(AreaStatus::OpenAndReport);
    canShow_ = false;
    for (const AppInfo& app : region->appInfoList) {
        if (app.pkgName == engine::Application::identifier()) {
            canShow_ = !app.appStatus && region->areaStatus != static_cast<int>(AreaStatus::Close);
            break;
        }
    }
    engine::Debug::Logf("[CrossPromotion] 区域信息: areaStatus={}, CanShow={}, CanReport={}",
                        region->areaStatus, canShow_, canReport_);
    server = Network::HttpHandler::Instance();
    if (!server) {
        co_return;
    }
    // A failed login is logged but does not stop the start-up; the points are still requested.
    const bool loggedIn = co_await server->Login();
    engine::Debug::Log(std::string("[CrossPromotion] 登录") + (loggedIn ? "成功" : "失败"));
    server = Network::HttpHandler::Instance();
    if (!server) {
        co_return;
    }
    std::optional<::UserData> user = co_await server->GetUserInfo();
    if (user) {
        engine::Debug::Logf("[CrossPromotion] 用户积分: {}", user->integral);
    }
    SetUserData(std::move(user));
    if (UI::UIManager* widgets = UI::UIManager::Instance()) {
        widgets->InitRefreshCPItemDisplay();
    }
}

// ---- main-thread queue and diagnostics ----

void CrossPromotionCore::EnqueueMainThreadAction(std::function<void()> action) {
    if (action) {
        _mainThreadActions.push(std::move(action));
    }
}

void CrossPromotionCore::DrainMainThreadActions() {
    while (!_mainThreadActions.empty()) {
        // Taken out of the queue before it runs, so an action that throws is not run again.
        // Actions added during the drain run in the same frame, so one that always requeues itself
        // would never let the loop end.
        std::function<void()> action = std::move(_mainThreadActions.front());
        _mainThreadActions.pop();
        action();
    }
}

void CrossPromotionCore::WriteDiagnostics() {
    const float now = engine::Time::realtimeSinceStartup();
    if (now < _nextDiagnosticsLogTime) {
        return;
    }
    // Moved forward before the attempt, so a failing log also waits a full interval. The time
    // starts at 0, so the first frame with diagnostics on logs at once; 52428800 bytes print as
    // 50.00 MB.
    _nextDiagnosticsLogTime = now + memoryDiagnosticsIntervalSeconds;
    try {
        const double megabytes = static_cast<double>(engine::GC::GetTotalMemory()) / 1048576.0;
        engine::Debug::Logf("[CrossPromotion][Diagnostics] GC内存: {:.2f} MB", megabytes);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("[CrossPromotion][Diagnostics] 日志输出异常: ") +
                                  error.what());
    }
}

// ---- installation watch ----

engine::Routine CrossPromotionCore::WatchRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(POLLING_INTERVAL);
        const float now = engine::Time::realtimeSinceStartup();
        // Expired names are copied out first, because RemoveWatch erases from the map being
        // walked. A watch started at 100 s is removed by the first pass later than 400 s.
        std::vector<std::string> expired;
        for (const auto& [pkg, start] : _gamePollingStartTime) {
            if (now - start > POLLING_TIMEOUT) {
                expired.push_back(pkg);
            }
        }
        for (const std::string& pkg : expired) {
            engine::Debug::Log("[CrossPromotion] 游戏包名 " + pkg + " 轮询超时，移除轮询任务");
            RemoveWatch(pkg);
        }
        for (const std::string& pkg : _targetGamePackages) {
            // The name is captured by value, since the set entry may be erased before the queued
            // action runs.
            EnqueueMainThreadAction([this, pkg] { CheckGameInstallStatus(pkg); });
        }
    }
}

void CrossPromotionCore::AddFindTargetGameInstallStatusTask(const std::string& gamePkgName,
                                                            InstallCallback callback) {
    if (gamePkgName.empty()) {
        engine::Debug::LogWarning("[CrossPromotion] 添加轮询任务失败: 游戏包名为空");
        return;
    }
    // Adding a package again restarts its timeout, and an empty callback keeps the one registered
    // before.
    _gamePollingStartTime[gamePkgName] = engine::Time::realtimeSinceStartup();
    if (callback) {
        _gameInstallCallbacks[gamePkgName] = std::move(callback);
    }
    if (_targetGamePackages.count(gamePkgName) > 0) {
        engine::Debug::Log("[CrossPromotion] 游戏包名 " + gamePkgName +
                           " 已在轮询列表中，刷新轮询时间");
    } else {
        _targetGamePackages.insert(gamePkgName);
        engine::Debug::Logf("[CrossPromotion] 添加游戏包名 {} 到轮询列表, 当前轮询列表数量: {}",
                            gamePkgName, _targetGamePackages.size());
    }
    // Queued even for a package already watched, so the callback gets the current state, but not
    // from inside this call.
    EnqueueMainThreadAction(
        [this, gamePkgName] { CheckGameInstallStatusWithCallback(gamePkgName); });
}

void CrossPromotionCore::RemoveFindTargetGameInstallStatusTask(const std::string& gamePkgName) {
    if (_targetGamePackages.count(gamePkgName) == 0) {
        return;
    }
    RemoveWatch(gamePkgName);
    engine::Debug::Log("[CrossPromotion] 从轮询列表移除游戏包名 " + gamePkgName);
}

// Clears the package from all five containers, so a later add starts fresh. The argument must not
// refer to a key stored in them, because an erase would leave it dangling.
void CrossPromotionCore::RemoveWatch(const std::string& pkg) {
    _targetGamePackages.erase(pkg);
    _gameInstallStatus.erase(pkg);
    _gameInstallCallbacks.erase(pkg);
    _gamePollingStartTime.erase(pkg);
    _lastCallbackStatus.erase(pkg);
}

void CrossPromotionCore::CheckGameInstallStatus(const std::string& packageName) {
    CheckGameInstallStatusBase(packageName, false);
}

void CrossPromotionCore::CheckGameInstallStatusWithCallback(const std::string& packageName) {
    CheckGameInstallStatusBase(packageName, true);
}

// A forced check reports whatever it finds; a polled one reports only a change the callback has
// not been told. If a tap finds no game, false is reported, later polls that read false stay
// silent, and the first true is reported and ends the watch. A failed query is logged and leaves
// the watch for the next poll.
void CrossPromotionCore::CheckGameInstallStatusBase(const std::string& pkg, bool force) {
    bool installed = false;
    try {
        installed = Utils::AndroidUtils::QueryPackage(pkg);
        const auto seen = _gameInstallStatus.find(pkg);
        const bool previous = seen != _gameInstallStatus.end() && seen->second;
        _gameInstallStatus[pkg] = installed;
        if (force) {
            Report("点击", pkg, installed);
        } else if (installed != previous) {
            const auto reported = _lastCallbackStatus.find(pkg);
            if (reported == _lastCallbackStatus.end() || reported->second != installed) {
                Report("轮询", pkg, installed);
            }
        }
        if (installed) {
            RemoveWatch(pkg);
            engine::Debug::Log("[CrossPromotion] 检测到游戏 " + pkg + " 已安装，移除轮询任务");
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError("[CrossPromotion] 检查游戏 " + pkg +
                                " 安装状态时发生错误: " + error.what());
    }
}

void CrossPromotionCore::Report(const char* label, const std::string& pkg, bool installed) {
    const auto it = _gameInstallCallbacks.find(pkg);
    if (it == _gameInstallCallbacks.end() || !it->second) {
        return;
    }
    // Copied because the callback may add or remove this same package, which would replace or
    // destroy the stored function while it runs.
    const InstallCallback callback = it->second;
    try {
        callback(installed);
        // Recorded only when the callback returns normally, so a report that threw does not count
        // as delivered.
        _lastCallbackStatus[pkg] = installed;
        engine::Debug::Log(std::string("[CrossPromotion] ") + label + "触发游戏 " + pkg +
                           " 安装状态回调: " + (installed ? "已安装" : "未安装"));
    } catch (const std::exception& error) {
        engine::Debug::LogError("[CrossPromotion] 调用游戏 " + pkg +
                                " 安装回调时发生错误: " + error.what());
    }
}

}  // namespace CrossPromotion::Core
