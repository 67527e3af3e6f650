#pragma once
// Values that come with a deployment of the game rather than with its code: the account keys
// and secrets of the SDKs and the ids of the analytics service's tests. They are read from a
// JSON file of text values ({"mediation.sdk_key": "...", ...}) that the deployment supplies,
// named by $SANDTRUCK_DEPLOYMENT or given to the runner, and tests set them directly.
//
// The values are secrets as often as not, so nothing here ever writes one to the log: errors
// name the file and the key, never what it holds. Lock-protected; callable from any thread.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DeploymentSettings {
  public:
    // The keys the game reads.
    static constexpr std::string_view kMediationSdkKey = "mediation.sdk_key";
    static constexpr std::string_view kTivraAppKey = "tivra.app_key";
    static constexpr std::string_view kTivraAppSecret = "tivra.app_secret";
    static constexpr std::string_view kAbTestTargetId = "analytics.ab_target_id";
    static constexpr std::string_view kInvalidAdvertisingId = "ravo.invalid_gaid";
    // The variable that names the deployment's file.
    static constexpr const char* kEnvironmentVariable = "SANDTRUCK_DEPLOYMENT";

    DeploymentSettings() = delete;

    static std::optional<std::string> Get(std::string_view key);
    // The value, or "" when the deployment does not set it.
    static std::string GetOrEmpty(std::string_view key);
    static void Set(std::string key, std::string value);

    // Adds the file's values (a later file overrides an earlier one key by key). Throws
    // std::runtime_error naming the file for a missing or unreadable file, a document that is
    // not an object, or a value that is not text.
    static void LoadFile(const std::filesystem::path& path);
    // Loads the file named by $SANDTRUCK_DEPLOYMENT, if the variable is set; returns whether
    // it did.
    static bool LoadFromEnvironment();

    // Forgets every value (tests).
    static void Reset();
};

}  // namespace engine
