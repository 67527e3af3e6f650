/*
 * Keeps one process-wide map of text settings behind a mutex, filled by direct calls or from a
 * JSON file. LoadFile parses and checks the whole document into a local map before it takes the
 * lock, so a refused file leaves the earlier values untouched. LoadFromEnvironment only picks the
 * path and lets whatever LoadFile throws pass through. Lookups return copies, so no caller holds a
 * reference into the map after the lock is released.
 */
#include "platform/engine/DeploymentSettings.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {
namespace {

struct Values {
    std::mutex mutex;
    // The transparent comparator lets find take a string_view without building a std::string for
    // each lookup.
    std::map<std::string, std::string, std::less<>> byKey;
};

Values& State() {
    static Values values;
    return values;
}

[[noreturn]] void Refuse(const std::filesystem::path& path, const std::string& why) {
    throw std::runtime_error("deployment settings " + path.string() + ": " + why);
}

}  // namespace

std::optional<std::string> DeploymentSettings::Get(std::string_view key) {
    Values& state = State();
    const std::lock_guard lock(state.mutex);
    const auto it = state.byKey.find(key);
    if (it == state.byKey.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string DeploymentSettings::GetOrEmpty(std::string_view key) {
    return Get(key).value_or(std::string());
}

void DeploymentSettings::Set(std::string key, std::string value) {
    Values& state = State();
    const std::lock_guard lock(state.mutex);
    state.byKey.insert_or_assign(std::move(key), std::move(value));
}

void DeploymentSettings::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        Refuse(path, "cannot be read");
    }
    nlohmann::json document;
    try {
        in >> document;
    } catch (const nlohmann::json::exception&) {
        // The parser's message quotes the text around the error, which may be a secret.
        Refuse(path, "is not valid JSON");
    }
    if (!document.is_object()) {
        Refuse(path, "must be an object of text values");
    }
    std::map<std::string, std::string, std::less<>> read;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            Refuse(path, "the value of \"" + key + "\" must be text");
        }
        read.insert_or_assign(key, value.get<std::string>());
    }
    Values& state = State();
    const std::lock_guard lock(state.mutex);
    // Merges instead of swapping the maps, so keys the file does not mention keep their values.
    for (auto& [key, value] : read) {
        state.byKey.insert_or_assign(key, std::move(value));
    }
}

bool DeploymentSettings::LoadFromEnvironment() {
    const char* file = std::getenv(kEnvironmentVariable);
    // A variable set to an empty text counts as unset and never reaches LoadFile as an empty path.
    if (!file || !*file) {
        return false;
    }
    LoadFile(file);
    return true;
}

void DeploymentSettings::Reset() {
    Values& state = State();
    const std::lock_guard lock(state.mutex);
    state.byKey.clear();
}

}  // namespace engine
