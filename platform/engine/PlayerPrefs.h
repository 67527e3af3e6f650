#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/PreferenceStore.h"

namespace engine {

// The engine-style static face of the preference store that the game calls. It forwards to
// the installed store; until one is installed (and after Install(nullptr)) it uses one
// process-wide store in memory, so code and tests that never install one still work.
class PlayerPrefs {
  public:
    // Returns the store it replaces (the memory store when none was installed).
    static std::shared_ptr<PreferenceStore> Install(std::shared_ptr<PreferenceStore> store);
    static std::shared_ptr<PreferenceStore> store();

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return store()->GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return store()->GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return store()->GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, std::int32_t value) { store()->SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { store()->SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        store()->SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return store()->HasKey(key); }
    static void DeleteKey(std::string_view key) { store()->DeleteKey(key); }
    static void DeleteAll() { store()->DeleteAll(); }
    static bool Save() { return store()->Save(); }
    // Commits every change `changes` makes as one durable step (PreferenceStore::Transaction).
    static bool Transaction(const std::function<void()>& changes) {
        return store()->Transaction(changes);
    }
};

}  // namespace engine
