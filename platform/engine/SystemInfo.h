#pragma once
#include <string>

namespace engine {

// The kind of device the engine runs on.
enum class DeviceType { Unknown, Handheld, Console, Desktop };

// What the engine reports about the device. Headless runs and tests set the values; the
// defaults describe an Android 13 phone.
class SystemInfo {
  public:
    static const std::string& operatingSystem() { return State().operatingSystem; }
    static const std::string& deviceUniqueIdentifier() { return State().deviceId; }
    static const std::string& deviceModel() { return State().deviceModel; }
    static DeviceType deviceType() { return State().deviceType; }
    // The application's version text and package identifier.
    static const std::string& applicationVersion() { return State().version; }
    static const std::string& applicationIdentifier() { return State().identifier; }
    static void SetApplicationVersion(std::string v) { State().version = std::move(v); }
    static void SetApplicationIdentifier(std::string id) { State().identifier = std::move(id); }
    static void SetOperatingSystem(std::string text) { State().operatingSystem = std::move(text); }
    static void SetDeviceUniqueIdentifier(std::string id) { State().deviceId = std::move(id); }
    static void SetDeviceModel(std::string model) { State().deviceModel = std::move(model); }
    static void SetDeviceType(DeviceType type) { State().deviceType = type; }
    // Back to the defaults (every new engine run does this).
    static void Reset() { State() = Data{}; }

  private:
    struct Data {
        std::string operatingSystem = "Android OS 13 / API-33 (TP1A.220624.014)";
        std::string deviceId = "0f3c2a9d5b7e41c8a6d2e9b1c4f7a3e5";
        std::string deviceModel = "Headless Phone";
        DeviceType deviceType = DeviceType::Handheld;
        std::string version = "1.0.0";
        std::string identifier = "com.quarlend.sandtruck";
    };
    static Data& State() {
        static Data data;
        return data;
    }
};

}  // namespace engine
