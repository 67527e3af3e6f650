/*
 * Sets up the Tivra SDK through static fields and methods of one Java class, then posts a start
 * message and, at application quit, a quit message. Awake lets only the first manager reach Init,
 * which notes the start time, hands over the account values, starts the SDK and sends the first
 * message. The quit message measures the online time from that same start time.
 */
#include "ads/analytics/TivraGAManager.h"

#include "core/CommonTools.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeploymentSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"
#include "platform/java/CurrentActivity.h"
#include "platform/java/JavaClass.h"

namespace Assets::Scripts::Manager {
namespace {

using engine::java::JavaClass;
using engine::java::JavaObject;

// Calls SetMsg once per pair, in list order. It belongs between CreateMsg and PostMsg, since it
// passes no message along and only names the field.
void SetFields(const JavaClass& tivra,
               std::initializer_list<std::pair<const char*, std::string>> fields) {
    for (const auto& [name, value] : fields) {
        tivra.CallStatic("SetMsg", std::string(name), value);
    }
}

}  // namespace

// A missing deployment setting gives an empty string here rather than an error.
TivraGAManager::TivraGAManager()
    : appKey(engine::DeploymentSettings::GetOrEmpty(engine::DeploymentSettings::kTivraAppKey)),
      appSecret(
          engine::DeploymentSettings::GetOrEmpty(engine::DeploymentSettings::kTivraAppSecret)),
      _startTime(CommonTools::DefaultTimeStamp()) {}

void TivraGAManager::Awake() {
    // Returning here keeps a second manager from starting the SDK again or sending another start
    // message.
    if (TivraGAManager* live = Instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    Init();
    engine::DontDestroyOnLoad(gameObject());
}

void TivraGAManager::Init() {
    if (_isInit) {
        return;
    }
    // Taken before any Java call, so the online time includes the SDK's own start-up.
    _startTime = Now();
    engine::Debug::Log("Game Start Time: " + std::to_string(_startTime));
    const JavaObject application =
        engine::java::CurrentActivity().Call<JavaObject>("getApplication");
    engine::Debug::Log("Tivra Application" + application.ToString());

    // InitTivraSDK takes no arguments, so the application, region and account values must be in
    // place on the class before it is called.
    const JavaClass tivra(kTivraClass);
    tivra.SetStatic("appIn", application);
    tivra.CallStatic("SetDefaultRegion");
    tivra.SetStatic("AppId", appId);
    // Reads the id back from Java, so the log shows what the class really holds.
    engine::Debug::Log("Tivra App Id: " + std::to_string(tivra.GetStatic<std::int64_t>("AppId")));
    tivra.SetStatic("AppKey", appKey);
    tivra.SetStatic("AppSecret", appSecret);
    tivra.CallStatic("InitTivraSDK");

    SendStartMessage();
    engine::Debug::Log("========== Game Start Tivra");
    // Set last: if a Java call above throws, the flag stays false and a later Init starts from the
    // beginning.
    _isInit = true;
    engine::Debug::Log("Tivra GA Init Success!");
}

void TivraGAManager::OnApplicationQuit() {
    SendQuitMessage();
    engine::Debug::Log("========== Game Quit Tivra");
}

// Must run after InitTivraSDK. The call order is fixed: CreateMsg, the fields, PostMsg, then
// CompleteMsg.
void TivraGAManager::SendStartMessage() const {
    const JavaClass tivra(kTivraClass);
    const std::int64_t now = Now();
    tivra.CallStatic("CreateMsg");
    SetFields(tivra, {{"game_id", ""},
                      {"pack_name", packName},
                      {"gaid", ""},
                      {"device_category", DeviceCategory()},
                      {"enter_id", ""}});
    tivra.CallStatic("SetMsgInt", std::string("client_time"), static_cast<std::int32_t>(now));
    tivra.CallStatic("PostMsg", std::string("10001"), std::string("101"));
    tivra.CallStatic("CompleteMsg");
}

void TivraGAManager::SendQuitMessage() const {
    const JavaClass tivra(kTivraClass);
    const std::int64_t now = Now();
    tivra.CallStatic("CreateMsg");
    SetFields(tivra, {{"game_id", ""},
                      {"pack_name", packName},
                      {"gaid", ""},
                      {"device_category", DeviceCategory()},
                      {"uin", ""},
                      {"role_name", ""},
                      {"role_id", ""}});
    tivra.CallStatic("SetMsgInt", std::string("allonline_time"), now - _startTime);
    tivra.CallStatic("SetMsgInt", std::string("client_time"), static_cast<std::int32_t>(now));
    tivra.CallStatic("PostMsg", std::string("60001"), std::string("601"));
    tivra.CallStatic("CompleteMsg");
}

// Only the model's prefix is tested: "iPad13,4" gives "tablet", and any other handheld model gives
// "phone".
std::string TivraGAManager::DeviceCategory() {
    if (engine::SystemInfo::deviceType() != engine::DeviceType::Handheld) {
        return "pc";
    }
    return engine::SystemInfo::deviceModel().starts_with("iPad") ? "tablet" : "phone";
}

// Both the start time and the message times come from this one local-time conversion, so they can
// be subtracted from each other.
std::int64_t TivraGAManager::Now() {
    const auto clock = engine::WallClock::Current();
    return CommonTools::ConvertTimeStamp(clock->LocalNow());
}

}  // namespace Assets::Scripts::Manager
