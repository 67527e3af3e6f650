#include "core/LogManager.h"

#include "core/JvqLog.h"
#include "platform/engine/Debug.h"

namespace BaseSpace {

void LogManager::Init() {
    // The native-ad HTTP client's own sinks are connected here too once that client exists.
    JvqLog::jvqLog = [](const std::string& line) { engine::Debug::Log(line); };
    JvqLog::jvqLogWaring = [](const std::string& line) { engine::Debug::LogWarning(line); };
    JvqLog::jvqLogError = [](const std::string& line) { engine::Debug::LogError(line); };
}

}  // namespace BaseSpace
