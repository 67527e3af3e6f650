#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace engine {

class StoreLock;

enum class PreferenceType { Int = 0, Float = 1, String = 2 };

// How a store holds its data.
enum class PreferenceStoreState {
    Memory,       // a memory store, asked for
    Writable,     // a file, read and written through
    ReadOnly,     // a file that can be read but not written: changes live for this run only
    InUse,        // another process has the file: memory only, nothing of the file was read
    Unavailable,  // the file could not be opened at all: memory only
};

// A stored value; the alternative is its type (index order matches PreferenceType).
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;

    PreferenceType type() const { return static_cast<PreferenceType>(value.index()); }
    friend bool operator==(const PreferenceEntry&, const PreferenceEntry&) = default;
};

// The key-value preference store: 32-bit integers, floats and UTF-8 strings under any UTF-8
// key. A key holds one value of one type; reading it as another type gives the default (and a
// warning, once per key).
//
// A file store is one SQLite database. Every change is written through before the call
// returns, so it survives the process being killed at any moment after that (WAL journal with
// synchronous=NORMAL: the commit is in the operating system's hands once the call is done;
// only a power loss or system crash can take back commits since the last Save, which syncs
// the journal to disk). Changes that must move together go through Transaction, which commits
// them as one and syncs them to disk before it returns.
//
// One process at a time: the store locks its file while it is open, so a second copy of the
// game cannot write its older view over newer progress. Opening a file another process holds
// fails (state InUse) after waiting up to `ownerWait`; nothing of the file is read then.
//
// A file that is not a readable preference database is renamed with a ".corrupt-<local time>"
// suffix, a warning is logged and the store starts empty. A file that can be read but not
// written (a read-only file or folder) is read, with one warning that changes will not be
// kept. Any other trouble opening it (no permission, no directory) leaves the file alone and
// runs the store in memory with an error logged. A write that fails is kept in memory,
// logged, and retried with the next change or Save.
//
// Meant for the main thread; calls from other threads are serialised, not refused, and wait
// while another thread's transaction is open.
class PreferenceStore {
  public:
    using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

    // lockWait: how long a change waits for another process (a second instance of the game,
    // a tool) that holds the file's write lock before it counts as failed.
    // ownerWait: how long opening waits for another process that has the store open.
    static std::shared_ptr<PreferenceStore> Open(
        const std::filesystem::path& file,
        std::chrono::milliseconds lockWait = std::chrono::seconds(2),
        std::chrono::milliseconds ownerWait = std::chrono::milliseconds(0));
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

    // Runs `changes` and commits every set and delete they make as one: after a crash or a
    // kill either all of them are in the file or none. The batch is synced to disk before
    // Transaction returns. Calls on this thread inside `changes` (reads, sets, nested
    // transactions) take part; other threads wait until it ends. When `changes` throws, the
    // store is left as it was before and the exception goes on. Returns whether the batch is
    // on disk (always true for a memory store); a batch that cannot be written is kept and
    // retried like any failed write.
    bool Transaction(const std::function<void()>& changes);

    // Every entry, in byte order of the keys.
    std::vector<PreferenceEntry> Dump() const;
    // Whether the store writes to a file (false for memory and read-only stores, also after a
    // failed open).
    bool persistent() const {
        return database_ != nullptr && state_ == PreferenceStoreState::Writable;
    }
    PreferenceStoreState state() const { return state_; }
    // Why the store is not writable, for a message; empty when it is.
    const std::string& problem() const { return problem_; }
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
                    std::map<std::string, PreferenceValue, std::less<>> values,
                    PreferenceStoreState state = PreferenceStoreState::Memory,
                    std::string problem = {}, std::shared_ptr<StoreLock> lock = {});

  private:
    using Values = std::map<std::string, PreferenceValue, std::less<>>;
    using Pending = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;

    // Waits out another thread's transaction, then holds the store.
    std::unique_lock<std::mutex> Hold() const;
    bool InTransaction() const { return transactionDepth_ > 0; }
    void WarnOfType(std::string_view key, const PreferenceValue& value, const char* wanted) const;
    void Put(std::string_view key, PreferenceValue value);
    const PreferenceValue* Find(std::string_view key) const;
    void Persist(std::string_view key, std::optional<PreferenceValue> value);
    bool Flush(bool durable = false);

    mutable std::mutex mutex_;
    mutable std::condition_variable transactionEnded_;
    std::filesystem::path path_;
    // Declared before the database so that it is let go only after the connection is closed.
    std::shared_ptr<StoreLock> lock_;
    std::unique_ptr<Database> database_;
    PreferenceStoreState state_ = PreferenceStoreState::Memory;
    std::string problem_;
    Values values_;
    // Changes not yet on disk (a write failed, or a transaction is open): a pending clear of
    // everything, then per key the value to write or nothing to delete.
    bool clearPending_ = false;
    Pending pending_;
    bool writeFailing_ = false;
    // The open transaction: its thread and nesting depth.
    std::thread::id transactionOwner_;
    int transactionDepth_ = 0;
    mutable std::set<std::string, std::less<>> typeWarned_;
};

}  // namespace engine
