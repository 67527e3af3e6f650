#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class PreferenceType { Int = 0, Float = 1, String = 2 };

// A stored value; the alternative is its type (index order matches PreferenceType).
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;

    PreferenceType type() const { return static_cast<PreferenceType>(value.index()); }
    friend bool operator==(const PreferenceEntry&, const PreferenceEntry&) = default;
};

// The key-value preference store: 32-bit integers, floats and UTF-8 strings under any UTF-8
// key. A key holds one value of one type; reading it as another type gives the default.
//
// A file store is one SQLite database. Every change is written through before the call
// returns, so it survives the process being killed at any moment after that (WAL journal with
// synchronous=NORMAL: the commit is in the operating system's hands once the call is done;
// only a power loss or system crash can take back commits since the last Save, which syncs
// the journal to disk). A file that is not a readable preference database is renamed with a
// ".corrupt-<local time>" suffix, a warning is logged and the store starts empty; any other
// trouble opening it (no permission, locked, no directory) leaves the file alone and runs the
// store in memory with an error logged. A write that fails is kept in memory, logged, and
// retried with the next change or Save.
//
// Meant for the main thread; calls from other threads are serialised, not refused.
class PreferenceStore {
  public:
    using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

    // lockWait: how long a change waits for another process (a second instance of the game,
    // a tool) that holds the file's write lock before it counts as failed.
    static std::shared_ptr<PreferenceStore> Open(
        const std::filesystem::path& file,
        std::chrono::milliseconds lockWait = std::chrono::seconds(2));
    // A store that lives in memory only, starting with the given entries (a later entry of
    // the same key wins).
    static std::shared_ptr<PreferenceStore> InMemory(std::vector<PreferenceEntry> initial = {});
    // Where the game keeps its preferences: $SANDTRUCK_PREFS when set, else
    // $XDG_DATA_HOME/sandtruck/prefs.sqlite (an absolute XDG_DATA_HOME only, as the XDG rules
    // say), else $HOME/.local/share/sandtruck/prefs.sqlite, else sandtruck/prefs.sqlite in the
    // working directory.
    static std::filesystem::path DefaultPath(const EnvironmentLookup& lookup = SystemEnvironment);
    static std::optional<std::string> SystemEnvironment(const char* name);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes any change that failed before and syncs the file to disk. True when everything
    // is on disk (always true for a memory store).
    bool Save();

    // Every entry, in byte order of the keys.
    std::vector<PreferenceEntry> Dump() const;
    // Whether the store writes to a file (false for memory stores, also after a failed open).
    bool persistent() const { return database_ != nullptr; }
    // The file asked for; empty for a memory store.
    const std::filesystem::path& path() const { return path_; }

  private:
    class Database;
    struct Key {
        explicit Key() = default;
    };

  public:
    // Use Open or InMemory.
    PreferenceStore(Key, std::filesystem::path path, std::unique_ptr<Database> database,
                    std::map<std::string, PreferenceValue, std::less<>> values);

  private:
    void Put(std::string_view key, PreferenceValue value);
    const PreferenceValue* Find(std::string_view key) const;
    void Persist(std::string_view key, std::optional<PreferenceValue> value);
    bool Flush();

    mutable std::mutex mutex_;
    std::filesystem::path path_;
    std::unique_ptr<Database> database_;
    std::map<std::string, PreferenceValue, std::less<>> values_;
    // Changes not yet on disk because a write failed: a pending clear of everything, then
    // per key the value to write or nothing to delete.
    bool clearPending_ = false;
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending_;
    bool writeFailing_ = false;
};

}  // namespace engine
