/*
 * Keeps typed preferences in a map in memory and mirrors each change to an SQLite table when the
 * file can be written. Open takes the file's lock, checks and loads the table, and falls back to a
 * memory-only store when it cannot. Reads are answered from values_ alone; a change updates
 * values_, is queued in pending_, and Flush hands the queue to Database::Apply. A failed write
 * leaves the queue in place for the next Flush. One mutex guards all this state, and Hold also
 * keeps other threads out while a transaction runs.
 */
#include "platform/engine/PreferenceStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/engine/StoreLock.h"
#include "platform/engine/WallClock.h"

namespace engine {

namespace {

constexpr std::string_view kLogPrefix = "[PlayerPrefs] ";

// The _v2 close accepts a connection that still has unfinalized statements and frees it once the
// last of them is gone.
struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a statement on leaving the scope, so its bindings and locks never linger.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement_;
};

// Why an open failed: the file's content is unreadable (move it aside), or something around
// it is wrong (leave it alone).
enum class OpenFailure { None, UnreadableContent, Unavailable };

// Filled by the step that failed. It can also hold a leftover from a first attempt that a fallback
// then made good, so it means something only when no database came back.
struct OpenError {
    OpenFailure kind = OpenFailure::None;
    std::string message;
};

// Masks off the extended part of the result code, so that detailed variants count as their base
// code: 267 (SQLITE_CORRUPT_VTAB) & 0xFF is 11, SQLITE_CORRUPT. Whatever is not clearly about the
// content, such as a busy or full disk, counts as Unavailable, because UnreadableContent makes
// PreferenceStore::Open rename the file.
OpenFailure Classify(int code) {
    switch (code & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return OpenFailure::UnreadableContent;
        default:
            return OpenFailure::Unavailable;
    }
}

// Fields are zero-padded to a fixed width, so that names made from the stamp sort by time.
std::string QuarantineStamp() {
    const LocalDateTime now = WallClock::Current()->LocalNow();
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month, now.day, now.hour,
                       now.minute, now.second);
}

// Appends to the file name itself: "prefs.sqlite" with "-wal" gives "prefs.sqlite-wal". The path
// operator / would make a child entry instead.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// A free name beside the file: "<file>.corrupt-<stamp>", then "-2", "-3"... if taken.
std::filesystem::path QuarantineName(const std::filesystem::path& file) {
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + QuarantineStamp());
    std::filesystem::path candidate = base;
    std::error_code error;
    // A leftover "-wal" also makes a name count as taken, since SQLite would pair that journal
    // with the database moved there. If exists() reports an error it returns false, which ends the
    // loop.
    for (int n = 2; std::filesystem::exists(candidate, error) ||
                    std::filesystem::exists(WithSuffix(candidate, "-wal"), error);
         ++n) {
        candidate = WithSuffix(base, fmt::format("-{}", n));
    }
    return candidate;
}

// Renames the database and its journal files together, so that nothing of it is lost and
// a tool can still open the moved copy.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& target,
               std::string& problem) {
    std::error_code error;
    // The main file goes first: if it cannot be renamed, the journals have not been touched and
    // the database is still whole under its old name.
    std::filesystem::rename(file, target, error);
    if (error) {
        problem = error.message();
        return false;
    }
    // SQLite finds these files by the database's name plus a fixed suffix, so each must take the
    // target's name with the same suffix.
    for (const std::string_view journal : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path from = WithSuffix(file, journal);
        if (std::filesystem::exists(from, error)) {
            std::filesystem::rename(from, WithSuffix(target, journal), error);
        }
    }
    return true;
}

// Decodes the current row of a "key, type, value" query. The type column says what the value
// should be and SQLite's storage class says what it is; a mismatch, or a type number outside the
// enum, gives nullopt and never a converted value.
std::optional<PreferenceValue> ReadValue(sqlite3_stmt* row) {
    const int type = sqlite3_column_int(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    switch (static_cast<PreferenceType>(type)) {
        case PreferenceType::Int: {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            // The column holds 64-bit integers, so the range is checked before narrowing:
            // 2147483647 is accepted, 2147483648 is rejected and does not wrap to a negative
            // number.
            if (storage != SQLITE_INTEGER || value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            return static_cast<std::int32_t>(value);
        }
        case PreferenceType::Float:
            if (storage == SQLITE_NULL) {
                return std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
            }
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
                return std::nullopt;
            }
            return static_cast<float>(sqlite3_column_double(row, 2));
        case PreferenceType::String: {
            if (storage != SQLITE_TEXT) {
                return std::nullopt;
            }
            // The text is fetched before its length because sqlite3_column_bytes reports the size
            // of the form last asked for. Using that length keeps any zero bytes inside the
            // string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
        }
    }
    return std::nullopt;
}

}  // namespace

// The SQLite side of a file store: one connection with its prepared statements.
class PreferenceStore::Database {
  public:
    using Values = std::map<std::string, PreferenceValue, std::less<>>;

    // Returns a loaded database, or null with `error` filled in. A null result always comes with
    // empty `values`, even when the load broke off after some rows.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file,
                                          std::chrono::milliseconds lockWait, Values& values,
                                          OpenError& error) {
        // The constructor is private, so make_unique could not call it.
        auto database = std::unique_ptr<Database>(new Database());
        if (!database->Connect(file, lockWait, error) || !database->Load(values, error)) {
            values.clear();
            return nullptr;
        }
        return database;
    }

    // The file (or its folder) cannot be written: the store only reads it.
    bool readOnly() const { return readOnly_; }

    // Inserts or replaces one row. It needs the statements that Connect prepares only for a
    // writable file, as do Remove and RemoveAll; PreferenceStore::Flush keeps read-only stores
    // away from them.
    bool Put(std::string_view key, const PreferenceValue& value) {
        sqlite3_stmt* statement = upsert_.get();
        const StatementUse use(statement);
        BindKey(statement, key);
        // The variant's index is stored as the type number and ReadValue casts it back to
        // PreferenceType, so the order of the variant's alternatives and the enum's values must
        // agree. Changing either would misread existing files.
        sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(statement, 3, *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            if (std::isnan(*real)) {
                // SQLite has no NaN, so it is written as NULL; the type column still says float,
                // which lets ReadValue turn it back into NaN.
                sqlite3_bind_null(statement, 3);
            } else {
                sqlite3_bind_double(statement, 3, *real);
            }
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        return Done(statement);
    }

    bool Remove(std::string_view key) {
        sqlite3_stmt* statement = remove_.get();
        const StatementUse use(statement);
        BindKey(statement, key);
        return Done(statement);
    }

    bool RemoveAll() {
        const StatementUse use(removeAll_.get());
        return Done(removeAll_.get());
    }

    // Applies pending changes as one transaction: all or nothing. A durable batch is synced
    // to disk with its commit (synchronous=FULL for this commit only).
    bool Apply(bool clearFirst,
               const std::map<std::string, std::optional<PreferenceValue>, std::less<>>& changes,
               bool durable) {
        const bool single = !clearFirst && changes.size() == 1;
        // One statement outside a transaction is already atomic in SQLite, so the common case of a
        // single changed key skips BEGIN and COMMIT. A durable single change still takes the long
        // way, for the sync setting.
        if (single && !durable) {
            const auto& [key, value] = *changes.begin();
            return value ? Put(key, *value) : Remove(key);
        }
        // Set before BEGIN because SQLite does not allow the synchronous level to change inside a
        // transaction.
        if (durable && !Execute("PRAGMA synchronous=FULL")) {
            return false;
        }
        // IMMEDIATE takes the write lock at once, so any waiting for another connection happens
        // here, before the first change, and not halfway through the batch.
        bool ok = Execute("BEGIN IMMEDIATE");
        if (ok) {
            // The clear runs before the changes, which were all made after it. With clearFirst and
            // changes {"a": 1}, the table ends up holding only "a".
            ok = !clearFirst || RemoveAll();
            for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
                ok = it->second ? Put(it->first, *it->second) : Remove(it->first);
            }
            ok = ok && Execute("COMMIT");
            if (!ok) {
                // Needed after any failure, a failed COMMIT included, because an open transaction
                // would make the next BEGIN fail.
                Execute("ROLLBACK");
            }
        }
        if (durable) {
            // Restored whether or not the batch succeeded, so later ordinary writes do not pay for
            // a sync at each commit.
            Execute("PRAGMA synchronous=NORMAL");
        }
        return ok;
    }

    // Syncs the journal and copies it into the database file.
    bool Checkpoint() {
        const int code = sqlite3_wal_checkpoint_v2(connection_.get(), nullptr,
                                                   SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // BUSY is accepted because the commits are already in the journal; they reach the main
        // file at a later checkpoint.
        return code == SQLITE_OK || code == SQLITE_BUSY;
    }

    std::string LastError() const { return sqlite3_errmsg(connection_.get()); }

  private:
    Database() = default;

    // Always returns false, so that callers can report and leave in one expression. The message is
    // the connection's latest error, so call it before running anything else on that connection.
    bool Fail(OpenError& error, OpenFailure kind) const {
        error.kind = kind;
        error.message = connection_ ? sqlite3_errmsg(connection_.get()) : "out of memory";
        return false;
    }

    // Opens and checks the file, then either prepares only the query (read-only) or sets up the
    // table and all four statements (writable). The order matters: nothing here writes to an
    // existing database until QuickCheck and CheckExistingTable have both accepted it.
    bool Connect(const std::filesystem::path& file, std::chrono::milliseconds lockWait,
                 OpenError& error) {
        if (!OpenConnection(file.c_str(),
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            lockWait, error)) {
            return false;
        }
        // Asking for READWRITE does not guarantee it: SQLite quietly opens a write-protected file
        // read-only, so the result has to be queried.
        readOnly_ = sqlite3_db_readonly(connection_.get(), "main") == 1;
        // Read-only checks first: a file that turns out not to be ours is moved aside exactly
        // as it was found.
        if (!QuickCheck(error)) {
            // A journal-mode database in a folder that cannot be written cannot make its
            // shared-memory file; with no journal left behind, everything is in the main file
            // and reading it as an unchanging file is exact.
            if (!CannotWrite(lastCode_) || std::filesystem::exists(WithSuffix(file, "-wal"))) {
                return false;
            }
            readOnly_ = true;
            const std::string uri = "file:" + UriPath(file) + "?immutable=1";
            // Replaces the first connection. The URI flag is needed for "immutable" to be
            // understood, and CREATE is dropped since nothing may be written here.
            if (!OpenConnection(uri.c_str(),
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                lockWait, error) ||
                !QuickCheck(error)) {
                return false;
            }
        }
        if (!CheckExistingTable(error)) {
            return false;
        }
        if (readOnly_) {
            // With no table there is nothing to query, so selectAll_ stays null and Load returns
            // before using it.
            return !hasTable_ || Prepare(selectAll_, "SELECT key, type, value FROM prefs") ||
                   Fail(error, Classify(sqlite3_extended_errcode(connection_.get())));
        }
        // CREATE TABLE IF NOT EXISTS accepts any table of that name whatever its columns, which is
        // why CheckExistingTable must have run already. The value column has no declared type, so
        // SQLite stores each value as it was bound, and ReadValue can rely on the storage class.
        for (const char* setup :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
              "type INTEGER NOT NULL, value) WITHOUT ROWID"}) {
            if (!Execute(setup)) {
                return Fail(error, Classify(sqlite3_extended_errcode(connection_.get())));
            }
        }
        hasTable_ = true;
        return (Prepare(upsert_,
                        "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)") &&
                Prepare(remove_, "DELETE FROM prefs WHERE key = ?1") &&
                Prepare(removeAll_, "DELETE FROM prefs") &&
                Prepare(selectAll_, "SELECT key, type, value FROM prefs")) ||
               Fail(error, Classify(sqlite3_extended_errcode(connection_.get())));
    }

    // NOMUTEX in the callers' flags turns off SQLite's own locking of the connection, so one
    // thread at a time may use it; PreferenceStore's mutex sees to that.
    bool OpenConnection(const char* name, int flags, std::chrono::milliseconds lockWait,
                        OpenError& error) {
        sqlite3* raw = nullptr;
        const int code = sqlite3_open_v2(name, &raw, flags, nullptr);
        // Stored before the code is checked: SQLite usually hands back a connection even when
        // opening fails, and it is needed for the error message and must be closed.
        connection_.reset(raw);
        if (code != SQLITE_OK) {
            lastCode_ = code;
            return Fail(error, Classify(code));
        }
        sqlite3_extended_result_codes(connection_.get(), 1);
        // Statements that meet another connection's lock keep retrying for this long before they
        // fail with SQLITE_BUSY.
        sqlite3_busy_timeout(connection_.get(), static_cast<int>(lockWait.count()));
        return true;
    }

    static bool CannotWrite(int code) {
        return (code & 0xFF) == SQLITE_READONLY || (code & 0xFF) == SQLITE_CANTOPEN;
    }

    // The file name as a URI path: '%', '?' and '#' escaped.
    static std::string UriPath(const std::filesystem::path& file) {
        std::string escaped;
        for (const char c : std::filesystem::absolute(file).string()) {
            if (c == '%' || c == '?' || c == '#') {
                // '%' itself is escaped too, or a name containing "%41" would be decoded to "A".
                // For example "a?b" becomes "a%3Fb"; left alone, the '?' would start the URI's
                // parameters.
                escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
            } else {
                escaped += c;
            }
        }
        return escaped;
    }

    // A "prefs" table that is there already must have our columns; one of another shape
    // belongs to some other program.
    bool CheckExistingTable(OpenError& error) {
        Statement lookup;
        if (!Prepare(lookup,
                     "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'")) {
            return Fail(error, Classify(sqlite3_extended_errcode(connection_.get())));
        }
        const int code = sqlite3_step(lookup.get());
        if (code == SQLITE_DONE) {
            hasTable_ = false;
            return true;
        }
        if (code != SQLITE_ROW) {
            return Fail(error, Classify(sqlite3_extended_errcode(connection_.get())));
        }
        Statement probe;
        // Preparing is enough to test the shape, as SQLite resolves column names then; no row is
        // read. Failure counts as unreadable content, so the file is moved aside and not written
        // to.
        if (!Prepare(probe, "SELECT key, type, value FROM prefs")) {
            return Fail(error, OpenFailure::UnreadableContent);
        }
        hasTable_ = true;
        return true;
    }

    // This is often the first real read of the file, since SQLite opens lazily: a file that is no
    // database usually fails here and not in OpenConnection. An empty new file passes.
    bool QuickCheck(OpenError& error) {
        Statement check;
        if (!Prepare(check, "PRAGMA quick_check")) {
            lastCode_ = sqlite3_extended_errcode(connection_.get());
            return Fail(error, Classify(lastCode_));
        }
        const int code = sqlite3_step(check.get());
        if (code != SQLITE_ROW) {
            lastCode_ = sqlite3_extended_errcode(connection_.get());
            return Fail(error, Classify(lastCode_));
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            // lastCode_ is left alone here because no call failed. After a successful open it is
            // still SQLITE_OK, so CannotWrite is false and Connect does not try the immutable
            // fallback on a damaged file.
            error.kind = OpenFailure::UnreadableContent;
            error.message = verdict ? verdict : "integrity check failed";
            return false;
        }
        return true;
    }

    // Copies the table into `values`. One undecodable row costs only that key, but a failing step
    // fails the whole load, so a partly read table is never taken for the full set.
    bool Load(Values& values, OpenError& error) {
        if (!hasTable_) {
            return true;  // a read-only file that never held preferences
        }
        sqlite3_stmt* statement = selectAll_.get();
        const StatementUse use(statement);
        int code = SQLITE_ROW;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const std::string name(key ? key : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            if (std::optional<PreferenceValue> value = ReadValue(statement)) {
                values.insert_or_assign(name, std::move(*value));
            } else {
                // Left in the file untouched; the key reads as missing.
                Debug::LogWarningf("{}ignoring the stored value of \"{}\": not a value of its type",
                                   kLogPrefix, name);
            }
        }
        return code == SQLITE_DONE ||
               Fail(error, Classify(sqlite3_extended_errcode(connection_.get())));
    }

    // Replaces whatever the statement held. On an error SQLite sets raw to null, so the holder
    // ends up empty.
    bool Prepare(Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT,
                                            &raw, nullptr);
        statement.reset(raw);
        return code == SQLITE_OK;
    }

    bool Execute(const char* sql) {
        return sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    static void BindKey(sqlite3_stmt* statement, std::string_view key) {
        // The key is passed with its length, as a string_view need not end in a zero byte.
        // TRANSIENT makes SQLite copy it, so it need not outlive the call.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }

    // The statements used with this return no rows, so anything but DONE is a failure.
    static bool Done(sqlite3_stmt* statement) { return sqlite3_step(statement) == SQLITE_DONE; }

    // Declared before the statements, so it is destroyed after them.
    Connection connection_;
    bool readOnly_ = false;
    bool hasTable_ = false;
    int lastCode_ = SQLITE_OK;
    Statement upsert_;
    Statement remove_;
    Statement removeAll_;
    Statement selectAll_;
};

namespace {

// A bare file name has no parent and needs no folder. Folders that exist already are not an error.
bool EnsureDirectory(const std::filesystem::path& file, std::string& problem) {
    const std::filesystem::path directory = file.parent_path();
    if (directory.empty()) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        problem = fmt::format("cannot create {}: {}", directory.string(), error.message());
        return false;
    }
    return true;
}

}  // namespace

// Always returns a usable store; the state and problem passed to it tell how far the file is
// behind it. Every failure path ends in inMemory, which starts empty and has no database, so
// changes made then cannot reach the file.
std::shared_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file,
                                                       std::chrono::milliseconds lockWait,
                                                       std::chrono::milliseconds ownerWait) {
    Database::Values values;
    std::string problem;
    const auto inMemory = [&](PreferenceStoreState state, std::string why) {
        return std::make_shared<PreferenceStore>(Key{}, file, nullptr, Database::Values{}, state,
                                                 std::move(why));
    };
    if (!EnsureDirectory(file, problem)) {
        Debug::LogErrorf("{}{}; preferences are kept in memory only for this run", kLogPrefix,
                         problem);
        return inMemory(PreferenceStoreState::Unavailable, problem);
    }
    // Taken before SQLite touches the file, so that a file another copy is using is neither read
    // nor moved aside. InUse is the only outcome that stops here.
    StoreLock::Result owner = StoreLock::Acquire(file, ownerWait);
    if (owner.outcome == StoreLock::Outcome::InUse) {
        problem = file.string() + " is in use by another copy of the game";
        Debug::LogErrorf(
            "{}{}; nothing of it is read, and preferences are kept in memory only "
            "for this run",
            kLogPrefix, problem);
        return inMemory(PreferenceStoreState::InUse, problem);
    }
    OpenError error;
    std::unique_ptr<Database> database = Database::Open(file, lockWait, values, error);
    if (!database && error.kind == OpenFailure::UnreadableContent) {
        const std::filesystem::path target = QuarantineName(file);
        // The lock stays with the moved file; the fresh one is locked anew.
        owner.lock.reset();
        if (MoveAside(file, target, problem)) {
            Debug::LogWarningf(
                "{}{} could not be read ({}); moved it to {} and starting with "
                "empty preferences",
                kLogPrefix, file.string(), error.message, target.string());
            owner = StoreLock::Acquire(file, ownerWait);
            if (owner.outcome == StoreLock::Outcome::InUse) {
                problem = file.string() + " is in use by another copy of the game";
                Debug::LogErrorf("{}{}; preferences are kept in memory only for this run",
                                 kLogPrefix, problem);
                return inMemory(PreferenceStoreState::InUse, problem);
            }
            // Only one move is tried per call: if the fresh file fails as well, whatever the
            // reason, the store falls back to memory below.
            database = Database::Open(file, lockWait, values, error);
        } else {
            error.message += "; moving it aside failed: " + problem;
        }
    }
    if (!database) {
        Debug::LogErrorf(
            "{}cannot open {} ({}); the file is left as it is and preferences are "
            "kept in memory only for this run",
            kLogPrefix, file.string(), error.message);
        return inMemory(PreferenceStoreState::Unavailable, error.message);
    }
    PreferenceStoreState state = PreferenceStoreState::Writable;
    if (database->readOnly()) {
        state = PreferenceStoreState::ReadOnly;
        problem = file.string() + " cannot be written";
        Debug::LogWarningf(
            "{}{}: the stored preferences are read, but changes made in this run "
            "will not be kept",
            kLogPrefix, problem);
    }
    // The lock goes into the store, which keeps the file claimed for as long as the store lives.
    return std::make_shared<PreferenceStore>(Key{}, file, std::move(database), std::move(values),
                                             state, problem, std::move(owner.lock));
}

std::shared_ptr<PreferenceStore> PreferenceStore::InMemory(std::vector<PreferenceEntry> initial) {
    Database::Values values;
    for (PreferenceEntry& entry : initial) {
        // With duplicate keys the last entry wins.
        values.insert_or_assign(std::move(entry.key), std::move(entry.value));
    }
    return std::make_shared<PreferenceStore>(Key{}, std::filesystem::path{}, nullptr,
                                             std::move(values));
}

// Picks the first usable place: the explicit override, the XDG data folder, the home folder, then
// a path relative to the working directory. The lookup is passed in, so the choice does not depend
// on the real environment.
std::filesystem::path PreferenceStore::DefaultPath(const EnvironmentLookup& lookup) {
    const auto nonEmpty = [&lookup](const char* name) {
        std::optional<std::string> value = lookup(name);
        // A variable set to an empty string counts as unset; otherwise an empty HOME would give
        // the relative path ".local/share/...".
        return value && !value->empty() ? value : std::nullopt;
    };
    if (const auto explicitPath = nonEmpty("SANDTRUCK_PREFS")) {
        return *explicitPath;
    }
    const std::filesystem::path relative = std::filesystem::path("sandtruck") / "prefs.sqlite";
    // A relative value is skipped, as the XDG convention asks: with XDG_DATA_HOME=data and
    // HOME=/home/x the result is under /home/x/.local/share.
    if (const auto dataHome = nonEmpty("XDG_DATA_HOME");
        dataHome && std::filesystem::path(*dataHome).is_absolute()) {
        return std::filesystem::path(*dataHome) / relative;
    }
    if (const auto home = nonEmpty("HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / relative;
    }
    return relative;
}

std::optional<std::string> PreferenceStore::SystemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

PreferenceStore::PreferenceStore(Key, std::filesystem::path path,
                                 std::unique_ptr<Database> database,
                                 std::map<std::string, PreferenceValue, std::less<>> values,
                                 PreferenceStoreState state, std::string problem,
                                 std::shared_ptr<StoreLock> lock)
    : path_(std::move(path)),
      lock_(std::move(lock)),
      database_(std::move(database)),
      state_(state),
      problem_(std::move(problem)),
      values_(std::move(values)) {}

// Last chance for changes whose earlier write failed. A pending clear counts as one change in the
// message: a clear and three keys are reported as 4.
PreferenceStore::~PreferenceStore() {
    const std::scoped_lock lock(mutex_);
    if (!Flush()) {
        Debug::LogErrorf("{}{} change(s) could not be written to {} and are lost", kLogPrefix,
                         pending_.size() + (clearPending_ ? 1 : 0), path_.string());
    }
}

// Locks the mutex, then waits until no transaction is open or this thread owns it. The mutex is
// not recursive, so code that already holds it must use Find, Persist and Flush, never a public
// method that calls Hold again.
std::unique_lock<std::mutex> PreferenceStore::Hold() const {
    std::unique_lock lock(mutex_);
    transactionEnded_.wait(lock, [this] {
        return transactionDepth_ == 0 || transactionOwner_ == std::this_thread::get_id();
    });
    return lock;
}

void PreferenceStore::WarnOfType(std::string_view key, const PreferenceValue& value,
                                 const char* wanted) const {
    // Warns once per key, since a game may read the same key every frame. DeleteAll forgets the
    // warned keys.
    if (typeWarned_.contains(key)) {
        return;
    }
    typeWarned_.emplace(key);
    // Indexed by the variant's index, so the order must follow its alternatives.
    static constexpr const char* kTypeNames[] = {"an integer", "a float", "a string"};
    Debug::LogWarningf("{}\"{}\" holds {}, not {}; reading the default instead", kLogPrefix, key,
                       kTypeNames[value.index()], wanted);
}

// The type must match exactly; nothing is converted. If the key holds the float 2.0, GetInt(key,
// 5) returns 5 and leaves the stored value alone. GetFloat and GetString work the same way.
std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto lock = Hold();
    const PreferenceValue* value = Find(key);
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    if (value && !number) {
        WarnOfType(key, *value, "an integer");
    }
    return number ? *number : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto lock = Hold();
    const PreferenceValue* value = Find(key);
    const auto* real = value ? std::get_if<float>(value) : nullptr;
    if (value && !real) {
        WarnOfType(key, *value, "a float");
    }
    return real ? *real : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto lock = Hold();
    const PreferenceValue* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    if (value && !text) {
        WarnOfType(key, *value, "a string");
    }
    // Returns a copy, because the pointer from Find is good only while the lock is held.
    return text ? *text : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    const auto lock = Hold();
    return Find(key) != nullptr;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto lock = Hold();
    const auto found = values_.find(key);
    // A missing key queues no write, so deleting it again costs nothing.
    if (found == values_.end()) {
        return;
    }
    values_.erase(found);
    Persist(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
    const auto lock = Hold();
    values_.clear();
    typeWarned_.clear();
    if (persistent()) {
        // Changes queued before the clear are overtaken by it. Later ones join the emptied queue
        // and are applied after the clear, so only these two members are needed to keep the order.
        pending_.clear();
        clearPending_ = true;
        Flush();
    }
}

// Writes what is still queued, then checkpoints, because ordinary commits are not synced one by
// one. A store without a database has nothing to save and reports true; a read-only one reports
// false. Inside a transaction with queued changes it is false too, as Flush refuses to write half
// a batch.
bool PreferenceStore::Save() {
    const auto lock = Hold();
    if (!database_) {
        return true;
    }
    if (!persistent() || !Flush()) {
        return false;
    }
    if (!database_->Checkpoint()) {
        Debug::LogErrorf("{}syncing {} failed: {}", kLogPrefix, path_.string(),
                         database_->LastError());
        return false;
    }
    return true;
}

// Runs the callback with writes held back, then commits them in one durable batch. Other threads
// block in Hold until it ends, even for reads, so the callback must not wait for a thread that
// uses this store.
bool PreferenceStore::Transaction(const std::function<void()>& changes) {
    auto lock = Hold();
    // What to put back if the changes throw.
    const Values valuesBefore = values_;
    const Pending pendingBefore = pending_;
    const bool clearBefore = clearPending_;
    const auto warnedBefore = typeWarned_;
    transactionOwner_ = std::this_thread::get_id();
    ++transactionDepth_;
    // The callback's own calls lock the mutex again, so it has to be free; transactionOwner_ is
    // what lets this thread, and no other, through Hold.
    lock.unlock();
    try {
        changes();
    } catch (...) {
        lock.lock();
        // Restoring memory is enough, since Flush wrote nothing during the transaction. A nested
        // one goes back only to its own start, so an outer callback that catches the exception
        // keeps its earlier changes.
        values_ = valuesBefore;
        pending_ = pendingBefore;
        clearPending_ = clearBefore;
        typeWarned_ = warnedBefore;
        if (--transactionDepth_ == 0) {
            transactionOwner_ = {};
            transactionEnded_.notify_all();
        }
        throw;
    }
    lock.lock();
    if (--transactionDepth_ > 0) {
        // True here means only that the changes were queued; whether they reach the disk is known
        // when the outermost call returns.
        return true;  // the outermost transaction commits
    }
    transactionOwner_ = {};
    // The depth is already 0, or Flush would refuse. The mutex is still held, so no other thread
    // can slip a change in before the commit. If the write fails the result is false, but the new
    // values stay in memory and queued.
    const bool written = !database_ || (persistent() && Flush(true));
    transactionEnded_.notify_all();
    return written;
}

// A copy in key order, as values_ is a sorted map. Called inside a transaction, it includes
// changes not yet committed.
std::vector<PreferenceEntry> PreferenceStore::Dump() const {
    const auto lock = Hold();
    std::vector<PreferenceEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        entries.push_back({key, value});
    }
    return entries;
}

void PreferenceStore::Put(std::string_view key, PreferenceValue value) {
    const auto lock = Hold();
    const auto found = values_.find(key);
    // Equality covers the type as well: the integer 1 over the float 1.0 is a change and is
    // written. NaN never equals itself, so setting it again always writes.
    if (found != values_.end() && found->second == value) {
        return;  // unchanged: nothing to write
    }
    if (found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    Persist(key, std::move(value));
}

// Call with the lock held; the pointer is valid until the entry is erased or the lock is released.
const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

// Queues a change, with nullopt meaning "delete the key", and writes at once unless a transaction
// is open. A key has one entry, so its latest change replaces an older one: setting "a" to 1, then
// 2, then deleting it leaves a single delete.
void PreferenceStore::Persist(std::string_view key, std::optional<PreferenceValue> value) {
    if (!persistent()) {
        return;  // memory and read-only stores keep changes in memory
    }
    const auto found = pending_.find(key);
    if (found != pending_.end()) {
        found->second = std::move(value);
    } else {
        pending_.emplace(std::string(key), std::move(value));
    }
    if (!InTransaction()) {
        Flush();
    }
}

// Writes the whole queue through Apply and empties it only on success, so a failed batch is tried
// again along with the next change. Returns true when nothing is left to write, which includes
// stores that never write. Needs the lock held.
bool PreferenceStore::Flush(bool durable) {
    if (!persistent() || (pending_.empty() && !clearPending_)) {
        return true;
    }
    if (InTransaction()) {
        return false;  // the batch is not complete yet
    }
    if (database_->Apply(clearPending_, pending_, durable)) {
        pending_.clear();
        clearPending_ = false;
        if (writeFailing_) {
            writeFailing_ = false;
            Debug::LogWarningf("{}writing to {} works again; all changes are saved", kLogPrefix,
                               path_.string());
        }
        return true;
    }
    if (!writeFailing_) {
        writeFailing_ = true;  // logged once per failing spell, not on every change
        Debug::LogErrorf("{}writing to {} failed ({}); changes are kept in memory and retried",
                         kLogPrefix, path_.string(), database_->LastError());
    }
    return false;
}

}  // namespace engine
