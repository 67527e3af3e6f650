/*
 * Sends level and revenue reports as static Java calls that carry the package name and the
 * advertising id held in cachedGAID. Awake registers the one live manager and starts a coroutine
 * that obtains the id through GetGAID and TryGetGoogleAdvertisingId. isInitialized joins the two
 * halves: until the coroutine sets it, TrackLevel and TrackAdExposeRevenue log an error and drop
 * the report, with no queue for later. Failures surface as std::exception, are caught near the
 * Java call and end up in the log.
 */
#include "ads/analytics/RavoGameAnalyticsManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/DeploymentSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"
#include "platform/java/CurrentActivity.h"
#include "platform/java/JavaClass.h"

namespace RavoTivra::Analytics {
namespace {

using engine::java::JavaClass;
using engine::java::JavaObject;

constexpr std::string_view kPrefix = "[RAVO Analytics] ";
constexpr const char* kTrackUtils = "com.nuvex.track.TrackUtils";
constexpr const char* kAvailability = "com.google.android.gms.common.GoogleApiAvailability";
constexpr const char* kContextCompat = "androidx.core.content.ContextCompat";
constexpr const char* kAdvertisingIdClient =
    "com.google.android.gms.ads.identifier.AdvertisingIdClient";
constexpr const char* kAdIdPermission = "com.google.android.gms.permission.AD_ID";
constexpr int kAttempts = 3;
// The retry message in InitializeAdvertisingId spells out "2 seconds" as plain text, so it has to
// be edited together with this value.
constexpr float kRetrySeconds = 2.0f;

// A function-local static is built on the first call, so the handle exists however early another
// file's start-up code asks for the manager. Awake is the one place that fills it.
engine::Handle<RavoGameAnalyticsManager>& Registered() {
    static engine::Handle<RavoGameAnalyticsManager> instance;
    return instance;
}

// fmt would print a bool as "true" or "false"; the log lines use the capitalised words.
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Goes by the exception's text, case-sensitively. The answer only decides whether extra hints are
// logged, so a miss does not change the lookup's result.
bool MentionsNetworkFailure(std::string_view message) {
    return message.find("IOException") != std::string_view::npos ||
           message.find("Connection failure") != std::string_view::npos;
}

}  // namespace

// The parts in which the three level reports differ: the Java method to call and the log texts.
// TrackLevel appends the level to `tracking` and the error text to `failed`, which is why those
// two end in a space.
struct RavoGameAnalyticsManager::LevelReport {
    const char* method;
    const char* tracking;  // "Tracking Game Level Start - Level: "
    const char* tracked;   // "Game level start tracked successfully"
    const char* failed;    // "Failed to track game level start: "
};

// Callers must check for null: with no live manager, and the engine absent or tearing down,
// nothing is created. Otherwise the new object's Awake does the registering, so this method never
// writes the handle itself.
RavoGameAnalyticsManager* RavoGameAnalyticsManager::Instance() {
    if (RavoGameAnalyticsManager* live = Registered().get()) {
        return live;
    }
    const engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime || runtime->tearingDown()) {
        return nullptr;
    }
    engine::GameObject* holder = engine::GameObject::Create(std::string(kTypeName));
    auto* created = holder->AddComponent<RavoGameAnalyticsManager>();
    engine::DontDestroyOnLoad(*holder);
    return created;
}

void RavoGameAnalyticsManager::Awake() {
    // A duplicate destroys its whole game object and returns before Initialize, so it neither
    // replaces the registered manager nor starts a second lookup.
    if (RavoGameAnalyticsManager* live = Registered().get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    Registered() = this;
    engine::DontDestroyOnLoad(gameObject());
    Initialize();
}

// Only starts the lookup; the id is not ready when this returns. The coroutine catches the errors
// of its own attempts, so this handler is for a failure to start it.
void RavoGameAnalyticsManager::Initialize() {
    LogInfo("Ravo Inits");
    try {
        StartCoroutine(InitializeAdvertisingId());
        LogInfo("RAVO Analytics initialization started");
    } catch (const std::exception& error) {
        LogError(std::string("Failed to initialize RAVO Analytics: ") + error.what());
    }
}

// ---- the advertising id ----

engine::Routine RavoGameAnalyticsManager::InitializeAdvertisingId() {
    // Puts the Java calls on a later frame than Awake. Reports made before then find isInitialized
    // false and are dropped.
    co_await engine::NextFrame();
    for (int attempt = 1; attempt <= kAttempts && !isInitialized; ++attempt) {
        LogInfo(fmt::format("Attempting to get GAID (attempt {}/{})", attempt, kAttempts));
        try {
            GetGAID();
            if (!cachedGAID.empty()) {
                LogInfo("RAVO Analytics initialized successfully");
                isInitialized = true;
                co_return;
            }
        } catch (const std::exception& error) {
            LogError(
                fmt::format("GAID initialization attempt {} failed: {}", attempt, error.what()));
        }
        // The wait stands after the try statement because C++ does not allow co_await inside a
        // catch handler.
        if (attempt < kAttempts) {
            LogInfo("Retrying GAID initialization in 2 seconds...");
            co_await engine::WaitForSeconds(kRetrySeconds);
        }
    }
    if (!isInitialized) {
        LogError("Failed to initialize GAID after all retries");
        LogError("RAVO Analytics will use invalid GAID which may affect tracking accuracy");
        // Marks the end of the lookup, not its success: from here on reports go out, carrying the
        // all-zero id.
        isInitialized = true;
        cachedGAID = std::string(kZeroAdvertisingId);
    }
}

// Leaves cachedGAID filled in either case: TryGetGoogleAdvertisingId stores the id itself when it
// succeeds, and the all-zero id is stored here when it returns false.
void RavoGameAnalyticsManager::GetGAID() {
    LogInfo("GetGAID:" + cachedGAID);
    const std::string invalid =
        engine::DeploymentSettings::GetOrEmpty(engine::DeploymentSettings::kInvalidAdvertisingId);
    // A cached id equal to the deployment setting for an invalid id does not count as cached and
    // is looked up again.
    if (!cachedGAID.empty() && cachedGAID != invalid) {
        LogInfo("Using cached GAID: " + cachedGAID);
        return;
    }
    if (!TryGetGoogleAdvertisingId()) {
        LogError("Failed to obtain Google Advertising ID. This may affect ad tracking accuracy.");
        LogError("Please ensure:");
        LogError("1. Google Play Services is installed and up to date");
        LogError("2. Device has internet connection");
        LogError("3. App has necessary permissions");
        cachedGAID = std::string(kZeroAdvertisingId);
    }
    LogInfo("Final GAID: " + cachedGAID);
}

// Passes three gates in turn: Play services, the AD_ID permission, then the id itself. True means
// that cachedGAID now holds a non-empty id other than the all-zero one; on false cachedGAID is
// untouched, and GetGAID chooses the substitute.
bool RavoGameAnalyticsManager::TryGetGoogleAdvertisingId() {
    try {
        LogInfo("Attempting to get Google Advertising ID...");
        const JavaObject activity = engine::java::CurrentActivity();
        if (!PlayServicesAvailable(activity)) {
            return false;
        }
        bool granted = true;
        // Has its own try block so that a failing check, for example when the ContextCompat class
        // cannot be found, counts as granted and the lookup still goes ahead. Only a definite
        // refusal stops it.
        try {
            const auto result = JavaClass(kContextCompat)
                                    .CallStatic<std::int32_t>("checkSelfPermission", activity,
                                                              std::string(kAdIdPermission));
            // Android's PERMISSION_GRANTED is 0 and PERMISSION_DENIED is -1.
            granted = result == 0;
            LogInfo(fmt::format("AD_ID permission check result: {}", TrueFalse(granted)));
        } catch (const std::exception& error) {
            LogInfo(std::string("Could not check AD_ID permission, assuming granted: ") +
                    error.what());
            granted = true;
        }
        if (!granted) {
            LogError("Missing AD_ID permission for accessing Google Advertising ID");
            return false;
        }
        try {
            LogInfo("Calling Google Play Services to get Advertising ID...");
            const JavaObject info = JavaClass(kAdvertisingIdClient)
                                        .CallStatic<JavaObject>("getAdvertisingIdInfo", activity);
            if (info.IsNull()) {
                LogError("AdvertisingIdInfo object is null");
                return false;
            }
            // Read as an optional so that a null Java string stays distinct from an empty one; the
            // test below refuses both.
            const std::optional<std::string> id = info.Call<std::optional<std::string>>("getId");
            const bool limited = info.Call<bool>("isLimitAdTrackingEnabled");
            LogInfo("Advertising ID: " + id.value_or(""));
            LogInfo(fmt::format("Limit Ad Tracking Enabled: {}", TrueFalse(limited)));
            // Android hands out the all-zero id when the user has deleted the advertising id, so
            // it identifies no device and is treated as a failure.
            if (!id || id->empty() || *id == kZeroAdvertisingId) {
                LogError("Received invalid or null Advertising ID");
                return false;
            }
            cachedGAID = *id;
            LogInfo("Successfully obtained Google Advertising ID: " + cachedGAID);
            if (limited) {
                LogInfo("Note: User has enabled 'Limit Ad Tracking'");
            }
            return true;
        } catch (const std::exception& error) {
            const std::string message = error.what();
            LogError("Exception while getting Advertising ID: " + message);
            if (MentionsNetworkFailure(message)) {
                LogError("Network connection issue detected. Please check:");
                LogError("1. Device has internet connection");
                LogError("2. Google Play Services is up to date");
                LogError("3. Device time and date are correct");
            }
            return false;
        }
    } catch (const std::exception& error) {
        // Catches what the inner handlers do not cover, such as a failure to get the current
        // activity.
        LogError(std::string("Failed to get Google Advertising ID: ") + error.what());
        // Errors here carry no stack; the line names the kind of error instead.
        LogError(std::string("Stack trace: ") + typeid(error).name());
        return false;
    }
}

// Any exception counts as "not available", so the caller has a single false to handle and needs no
// handler for this step.
bool RavoGameAnalyticsManager::PlayServicesAvailable(const JavaObject& activity) {
    try {
        const JavaObject availability =
            JavaClass(kAvailability).CallStatic<JavaObject>("getInstance");
        const auto code =
            availability.Call<std::int32_t>("isGooglePlayServicesAvailable", activity);
        LogInfo(fmt::format("Google Play Services availability result: {}", code));
        // 0 is ConnectionResult.SUCCESS; any other code names a reason, such as 1 for a missing
        // service, and refuses the lookup.
        if (code == 0) {
            LogInfo("Google Play Services is available");
            return true;
        }
        LogInfo(fmt::format("Google Play Services not available, error code: {}", code));
        LogError("Google Play Services is not available on this device");
        return false;
    } catch (const std::exception& error) {
        LogError(std::string("Error checking Google Play Services availability: ") + error.what());
        return false;
    }
}

// ---- reports ----

void RavoGameAnalyticsManager::TrackGameLevelStart(int level) {
    // Holds only pointers to string literals, so one constant serves every call and TrackLevel can
    // take it by reference.
    static constexpr LevelReport kStart{
        "trackGameLevelStart",
        "Tracking Game Level Start - Level: ", "Game level start tracked successfully",
        "Failed to track game level start: "};
    TrackLevel(kStart, level);
}

void RavoGameAnalyticsManager::TrackGameLevelSuccessful(int level) {
    static constexpr LevelReport kSuccessful{
        "trackGameLevelSuccessful",
        "Tracking Game Level Successful - Level: ", "Game level successful tracked successfully",
        "Failed to track game level successful: "};
    TrackLevel(kSuccessful, level);
}

void RavoGameAnalyticsManager::TrackGameLevelFailed(int level) {
    static constexpr LevelReport kFailed{
        "trackGameLevelFailed",
        "Tracking Game Level Failed - Level: ", "Game level failed tracked successfully",
        "Failed to track game level failed: "};
    TrackLevel(kFailed, level);
}

// Common path of the three level reports. The level crosses to Java as text, so level 12 is sent
// as "12"; the success line is logged only when the Java call returned without an exception.
void RavoGameAnalyticsManager::TrackLevel(const LevelReport& report, int level) {
    if (!isInitialized) {
        LogError("RAVO Analytics not initialized");
        return;
    }
    const std::string levelText = std::to_string(level);
    LogInfo(report.tracking + levelText);
    try {
        JavaClass(kTrackUtils).CallStatic(report.method, packageName, cachedGAID, levelText);
        LogInfo(report.tracked);
    } catch (const std::exception& error) {
        // The error text is wrapped in a std::string because two plain character pointers cannot
        // be added.
        LogError(report.failed + std::string(error.what()));
    }
}

// Takes the revenue as a whole number and sends it unchanged next to the currency's text; no
// conversion between currencies happens here, so the caller must pass an amount in the unit it
// names.
void RavoGameAnalyticsManager::TrackAdExposeRevenue(AdSDK adSdk, AdFormat adFormat,
                                                    const std::string& adPlacement,
                                                    std::int32_t revenue, Currency currency) {
    if (!isInitialized) {
        LogError("RAVO Analytics not initialized");
        return;
    }
    const std::string sdkText(ToText(adSdk));
    const std::string formatText(ToText(adFormat));
    const std::string currencyText(ToText(currency));
    LogInfo(
        fmt::format("Tracking Ad Expose Revenue - SDK: {}, Format: {}, Placement: {}, Revenue: {}, "
                    "Currency: {}",
                    sdkText, formatText, adPlacement, revenue, currencyText));
    try {
        // The Java argument order differs from this method's own: currency, format, placement,
        // SDK, then revenue. Four neighbouring arguments are strings, so the compiler would not
        // notice if two of them were swapped.
        JavaClass(kTrackUtils)
            .CallStatic("trackAdExposeRevenue", packageName, cachedGAID, currencyText, formatText,
                        adPlacement, sdkText, revenue);
        LogInfo("Ad expose revenue tracked successfully");
    } catch (const std::exception& error) {
        LogError(std::string("Failed to track ad expose revenue: ") + error.what());
    }
}

void RavoGameAnalyticsManager::ReportApplovinRevenue(const engine::MediationAdInfo& value,
                                                     AdFormat adFormat) {
    try {
        // The ad unit identifier serves as the placement.
        TrackAdExposeRevenue(AdSDK::Max, adFormat, value.adUnitIdentifier, WholeRevenue(value),
                             Currency::USD);
        // Says that the call returned, not that the report was sent: TrackAdExposeRevenue drops
        // early reports and catches Java failures without telling its caller.
        engine::Debug::Log("Report Revenue");
    } catch (const std::exception& error) {
        engine::Debug::Log(std::string("Report Revenue Error:") + error.what());
    }
}

// An "estimated" 2500.0 becomes 2.5 and gives 2, while an "exact" 2500.0 gives 2500. The precision
// is compared case-sensitively, and an unlisted one leaves the amount at 0.
std::int32_t RavoGameAnalyticsManager::WholeRevenue(const engine::MediationAdInfo& value) {
    double amount = 0.0;
    const std::string& precision = value.revenuePrecision;
    if (precision == "undefined" || precision == "exact" || precision == "publisher_defined") {
        amount = value.revenue;
    } else if (precision == "estimated") {
        amount = value.revenue / 1000.0;
    }
    // Truncated toward zero; an amount no 32-bit count can hold is clamped rather than
    // wrapped, and an unknown one is 0.
    if (std::isnan(amount)) {
        return 0;
    }
    // Both limits of a 32-bit integer are exact as doubles, so a clamped amount always fits the
    // cast.
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::clamp(amount, kMin, kMax)));
}

// ---- log ----

void RavoGameAnalyticsManager::LogInfo(std::string_view message) const {
    if (enableDebugLogs) {
        engine::Debug::Log(std::string(kPrefix) + std::string(message));
    }
}

void RavoGameAnalyticsManager::LogError(std::string_view message) {
    engine::Debug::LogError(std::string(kPrefix) + std::string(message));
}

}  // namespace RavoTivra::Analytics
