/*
 * Collects logger connectors under a lock and runs them on Init before JvqLog's own sinks are set.
 */
#include "core/LogManager.h"

#include <mutex>

#include "core/JvqLog.h"
#include "platform/engine/Debug.h"

namespace BaseSpace {

namespace {
std::mutex& ConnectorsLock() {
    // Created on first use, so registration works even during static initialization of another
    // source file.
    static std::mutex lock;
    return lock;
}
}  // namespace

std::vector<LogManager::Connector>& LogManager::Connectors() {
    static std::vector<Connector> connectors;
    return connectors;
}

void LogManager::AddConnector(Connector connect) {
    std::lock_guard lock(ConnectorsLock());
    Connectors().push_back(std::move(connect));
}

void LogManager::Init() {
    std::vector<Connector> connectors;
    {
        // Only the copy is made under the lock: a connector may then call AddConnector without
        // deadlocking on the non-recursive mutex.
        std::lock_guard lock(ConnectorsLock());
        connectors = Connectors();
    }
    for (const Connector& connect : connectors) {
        connect();
    }
    JvqLog::jvqLog = [](const std::string& line) { engine::Debug::Log(line); };
    JvqLog::jvqLogWaring = [](const std::string& line) { engine::Debug::LogWarning(line); };
    JvqLog::jvqLogError = [](const std::string& line) { engine::Debug::LogError(line); };
}

}  // namespace BaseSpace
