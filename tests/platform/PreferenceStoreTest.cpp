/*
 * Exercises the preference store on real SQLite files and in memory: typed reads, exact round
 * trips, transactions, and what happens when the file is damaged, locked, read-only or held by
 * another process. A store that cannot use its file goes on in memory, and its state tells which
 * case applies. Most tests write through one store and then look at the file through a second one,
 * through plain SQL or as raw bytes, since the first store's answers alone would not show what was
 * saved. Child processes stand in for a killed game and for a second running one.
 */
#include "platform/engine/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/FakeWallClock.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/ScopedWallClock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh directory per test, removed afterwards.
class PreferenceStoreTest : public testing::Test {
  protected:
    // The process id and the test's name keep tests that run at the same time apart. Process ids
    // come round again, so leftovers under the same name are removed first.
    PreferenceStoreTest()
        : directory_(fs::temp_directory_path() /
                     ("prefs-test-" + std::to_string(::getpid()) + "-" +
                      testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    ~PreferenceStoreTest() override { fs::remove_all(directory_); }

    // Gives the path only; the file appears when a test opens a store or writes bytes there.
    fs::path File() const { return directory_ / "prefs.sqlite"; }

    // Names in the directory that start with the store file's name plus ".corrupt-".
    std::vector<std::string> Quarantined() const {
        // Sorted at the end because a directory is listed in no fixed order and the tests compare
        // whole lists.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite.corrupt-")) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string ReadBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteBytes(const fs::path& file, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the caller goes on.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Runs SQL on the file with a connection of its own, as another tool would.
    static void RunSql(const fs::path& file, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        // The text is copied before SQLite's buffer is freed, and the database is closed before
        // the assertion, which would otherwise return with the connection still open.
        const std::string error = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_EQ(code, SQLITE_OK) << error;
    }

    // Counts the rows themselves, including those the store skips in Dump. As a separate
    // connection it sees committed changes only, which the transaction test relies on. It gives -1
    // if the table cannot be read, a number no test expects.
    static int CountRows(const fs::path& file) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &statement, nullptr);
        const int rows =
            sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    // Still needed by the destructor, so a test that takes away its permissions must give them
    // back before it ends.
    fs::path directory_;
};

// Runs the scope without the superuser's right to write anything, so that file modes hold:
// the tests run as root on CI machines. A no-op for other users.
class ScopedUnprivileged {
  public:
    ScopedUnprivileged() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_) {
            // The group goes first: once the user is no longer root, the process may not change
            // its group. Only the effective ids change, which is what lets the destructor come
            // back.
            EXPECT_EQ(::setegid(kNobody), 0);
            EXPECT_EQ(::seteuid(kNobody), 0);
        }
    }
    ~ScopedUnprivileged() {
        if (wasRoot_) {
            // The reverse order, because the right to set the group returns with the user.
            EXPECT_EQ(::seteuid(0), 0);
            EXPECT_EQ(::setegid(0), 0);
        }
    }
    ScopedUnprivileged(const ScopedUnprivileged&) = delete;
    ScopedUnprivileged& operator=(const ScopedUnprivileged&) = delete;

  private:
    // Serves as both the user id and the group id.
    static constexpr uid_t kNobody = 65534;
    // Noted before the switch, since the effective user afterwards no longer tells whether there
    // is anything to restore.
    bool wasRoot_;
};

TEST_F(PreferenceStoreTest, ReadingAnotherTypeGivesTheDefault) {
    const auto store = PreferenceStore::InMemory();
    store->SetInt("int", 7);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "12");
    struct Case {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        std::string asString;
    };
    // Each row names a key and what the three getters must give for it. Nothing is converted: the
    // string "12" read as an integer gives the default of -1, not 12.
    const std::vector<Case> cases{
        {"int", 7, -1.0f, "default"},
        {"float", -1, 2.5f, "default"},
        {"string", -1, -1.0f, "12"},
        {"missing", -1, -1.0f, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store->GetString(c.key, "default"), c.asString);
        // The s suffix makes this a comparison of text; two plain literals would be compared by
        // address.
        EXPECT_EQ(store->HasKey(c.key), c.key != "missing"s);
    }
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");

    store->SetString("int", "now text");  // a new type replaces the old value
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "now text");
}

TEST_F(PreferenceStoreTest, DeletingKeysAndEverything) {
    const auto store = PreferenceStore::Open(File());
    store->SetInt("SavedGemNum", 120);
    store->SetInt("SavedLevelNum", 4);
    store->DeleteKey("SavedGemNum");
    // Deleting a key that does not exist is allowed and changes nothing.
    store->DeleteKey("never set");
    EXPECT_FALSE(store->HasKey("SavedGemNum"));
    EXPECT_EQ(store->GetInt("SavedLevelNum", 1), 4);
    store->DeleteAll();
    EXPECT_TRUE(store->Dump().empty());
    EXPECT_EQ(store->GetInt("SavedLevelNum", 1), 1);
    // Written after DeleteAll to show that the store still takes values and that the file then
    // holds this one alone.
    store->SetInt("after", 1);

    const auto reopened = PreferenceStore::Open(File());
    EXPECT_EQ(reopened->Dump(), (std::vector<PreferenceEntry>{{"after", 1}}));
}

// Keys and values that must come back byte for byte from the file.
const std::vector<PreferenceEntry>& AwkwardEntries() {
    // Static because a reference is returned. The keys include quotes and a piece of SQL, which
    // survive only if they are passed as data and not pasted into a statement. The text with the
    // zero byte needs the s suffix, or it would end after "a".
    static const std::vector<PreferenceEntry> entries{
        {"SavedGemNum", 250},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"it's \"quoted\"", 1},
        {"'); DROP TABLE prefs; --", 2},
        {"金币数量", 3},
        {"", "empty key"},
        {"Building_01minNeedCountdowmTimer", 12.5f},
        {"tiny", 1e-38f},
        {"negative zero", -0.0f},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"archive_data", R"({"points":10,"name":"玩家 😀","quote":"\""})"},
        {"nul inside", "a\0b"s},
        {"multi\nline key", "line1\nline2"},
    };
    return entries;
}

// Picks the setter by the type each entry holds. The last branch takes the value to be a string,
// and std::get would throw if it were not.
void WriteAll(PreferenceStore& store, const std::vector<PreferenceEntry>& entries) {
    for (const PreferenceEntry& entry : entries) {
        if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
            store.SetInt(entry.key, *number);
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            store.SetFloat(entry.key, *real);
        } else {
            store.SetString(entry.key, std::get<std::string>(entry.value));
        }
    }
}

// Makes entries comparable whatever their order and lets one be taken out by key. If a key came
// twice, the later value would win.
std::map<std::string, PreferenceValue> AsMap(const std::vector<PreferenceEntry>& entries) {
    std::map<std::string, PreferenceValue> map;
    for (const PreferenceEntry& entry : entries) {
        map[entry.key] = entry.value;
    }
    return map;
}

TEST_F(PreferenceStoreTest, EveryValueSurvivesReopeningExactly) {
    {
        const auto store = PreferenceStore::Open(File());
        EXPECT_TRUE(store->persistent());
        WriteAll(*store, AwkwardEntries());
        // Written apart from the table because NaN is not equal to itself, so it would make the
        // comparison of the two maps fail.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }  // closed without Save
    const auto reopened = PreferenceStore::Open(File());
    std::map<std::string, PreferenceValue> stored = AsMap(reopened->Dump());
    ASSERT_TRUE(stored.contains("nan"));
    EXPECT_TRUE(std::isnan(std::get<float>(stored["nan"])));
    // Checked on its own just before; what is left can be compared as a whole.
    stored.erase("nan");
    EXPECT_EQ(stored, AsMap(AwkwardEntries()));
    // -0.0 equals 0.0, so the comparison above cannot tell whether the sign was kept.
    EXPECT_TRUE(std::signbit(reopened->GetFloat("negative zero", 1.0f)));
    // 14 entries in the table and the NaN make 15 rows.
    EXPECT_EQ(CountRows(File()), static_cast<int>(AwkwardEntries().size()) + 1);
}

TEST_F(PreferenceStoreTest, ChangesSurviveTheProcessBeingKilled) {
    // The writing runs in a child because the kill must end a whole process while the test itself
    // lives on to read the file.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const auto store = PreferenceStore::Open(File());
        store->SetInt("SavedLevelNum", 9);
        store->SetString("lastForbackTimer", "2024-07-01 14:00:00");
        // The overwrite and the deletion are there so that later changes are seen to survive too,
        // not just first writes.
        store->SetInt("SavedLevelNum", 10);
        store->DeleteKey("lastForbackTimer");
        store->SetFloat("speed", 1.5f);
        ::kill(::getpid(), SIGKILL);  // no destructor, no Save, no checkpoint
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Proves that the kill ended the child. A normal exit would mean that the abrupt end was never
    // tried.
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto store = PreferenceStore::Open(File());
    // The last state must be complete: 10 and not 9, the deleted key gone, and the final write
    // present, though nothing was saved explicitly.
    EXPECT_EQ(store->Dump(),
              (std::vector<PreferenceEntry>{{"SavedLevelNum", 10}, {"speed", 1.5f}}));
}

TEST_F(PreferenceStoreTest, UnreadableFilesAreMovedAsideAndTheStoreStartsEmpty) {
    // spoil puts the bad file at the given path; the checks that follow are the same for each
    // kind.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases{
        {"not a database", [](const fs::path& file) { WriteBytes(file, "SavedGemNum=12\n"); }},
        {"damaged pages",
         [](const fs::path& file) {
             {
                 const auto store = PreferenceStore::Open(file);
                 // 200 values of 100 characters come to more than 20,000 bytes, so the file has
                 // enough content beyond the part that is overwritten. The block closes the store
                 // before the bytes are read.
                 for (int i = 0; i < 200; ++i) {
                     store->SetString("key" + std::to_string(i), std::string(100, 'x'));
                 }
             }
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 8192u);
             // Overwrites bytes 4096 to 8191 and leaves the start of the file alone, so it still
             // looks like a database and the damage lies deeper in.
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xA5');
             WriteBytes(file, bytes);
         }},
        {"another program's prefs table",
         [](const fs::path& file) { RunSql(file, "CREATE TABLE prefs (name TEXT, data BLOB)"); }},
    };
    const auto clock = std::make_shared<FakeWallClock>(0, FakeWallClock::FixedOffset(8 * 3600));
    const ScopedWallClock scope(clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts in an empty directory, so a quarantined file from the case before
        // cannot be counted here.
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        c.spoil(File());
        // Read before the store touches the file, to show afterwards that it was moved aside
        // unchanged.
        const std::string original = ReadBytes(File());
        // The quarantine name takes the local time: 03:04:05 on 2 January 2024 becomes
        // 20240102-030405, although the clock is set eight hours from UTC.
        clock->SetLocal({2024, 1, 2, 3, 4, 5});

        const LogCapture capture;
        const auto store = PreferenceStore::Open(File());
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->Dump().empty());
        EXPECT_TRUE(capture.contains(LogLevel::Warning, "prefs.sqlite.corrupt-20240102-030405"));
        ASSERT_EQ(Quarantined(), std::vector<std::string>{"prefs.sqlite.corrupt-20240102-030405"});
        EXPECT_TRUE(ReadBytes(directory_ / Quarantined().front()) == original);  // no dump

        store->SetInt("SavedGemNum", 5);  // the fresh file works
        EXPECT_EQ(PreferenceStore::Open(File())->GetInt("SavedGemNum"), 5);
    }
}

TEST_F(PreferenceStoreTest, ASecondBadFileInTheSameSecondGetsItsOwnName) {
    // These milliseconds are 2024-01-02 03:04:05 in UTC. The clock is not moved between the two
    // openings, so both files ask for the same name.
    const auto clock = std::make_shared<FakeWallClock>(1704164645000);
    const ScopedWallClock scope(clock);
    const LogCapture capture;
    WriteBytes(File(), "first bad file");
    PreferenceStore::Open(File()).reset();
    // The first opening left a fresh database in this place, which must go before the second bad
    // file is written.
    fs::remove(File());
    WriteBytes(File(), "second bad file");
    PreferenceStore::Open(File()).reset();
    const std::vector<std::string> names = Quarantined();
    ASSERT_EQ(names, (std::vector<std::string>{"prefs.sqlite.corrupt-20240102-030405",
                                               "prefs.sqlite.corrupt-20240102-030405-2"}));
    // The second file got the suffix -2 and did not overwrite the first, whose contents would
    // otherwise be lost.
    EXPECT_EQ(ReadBytes(directory_ / names[0]), "first bad file");
    EXPECT_EQ(ReadBytes(directory_ / names[1]), "second bad file");
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeOpenedIsLeftAloneAndTheStoreRunsInMemory) {
    struct Case {
        const char* what;
        fs::path file;
    };
    WriteBytes(directory_ / "plain-file", "keep me");
    fs::create_directories(directory_ / "a-directory.sqlite");
    // In both cases the path itself cannot be opened, which says nothing about damaged contents,
    // so nothing may be renamed.
    const std::vector<Case> cases{
        {"parent is a file", directory_ / "plain-file" / "prefs.sqlite"},
        {"path is a directory", directory_ / "a-directory.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LogCapture capture;
        const auto store = PreferenceStore::Open(c.file);
        EXPECT_FALSE(store->persistent());
        EXPECT_EQ(capture.count(LogLevel::Error), 1u);
        EXPECT_TRUE(capture.contains(LogLevel::Error, "in memory only"));
        store->SetInt("SavedGemNum", 3);
        EXPECT_EQ(store->GetInt("SavedGemNum"), 3);
        // With no file behind the store there is nothing left to write, so saving counts as a
        // success.
        EXPECT_TRUE(store->Save());
    }
    // What stood in the way must still be there, unchanged and not quarantined.
    EXPECT_EQ(ReadBytes(directory_ / "plain-file"), "keep me");
    EXPECT_TRUE(fs::is_directory(directory_ / "a-directory.sqlite"));
    EXPECT_TRUE(Quarantined().empty());
}

TEST_F(PreferenceStoreTest, RowsOfTheWrongShapeReadAsMissingButStayInTheFile) {
    // Opened and closed once so that the store creates its own table for the rows inserted next.
    PreferenceStore::Open(File()).reset();
    // The columns are key, type and value. The bad rows hold text in an integer row, 4294967296,
    // which is 2 to the power of 32 and too big for 32 bits, and a type of 7 that the store does
    // not know.
    RunSql(File(),
           "INSERT INTO prefs VALUES ('text as int', 0, 'abc'), ('too big', 0, 4294967296), "
           "('unknown type', 7, 1), ('good', 0, 5)");
    const LogCapture capture;
    {
        const auto store = PreferenceStore::Open(File());
        EXPECT_EQ(store->Dump(), (std::vector<PreferenceEntry>{{"good", 5}}));
        EXPECT_EQ(store->GetInt("text as int", -1), -1);
        // One warning for each bad row, counted after both Dump and GetInt, so a further read adds
        // none.
        EXPECT_EQ(capture.count(LogLevel::Warning), 3u);
        store->SetInt("good", 6);
    }
    // The good row was written in between, and still all four are there: skipping a row on reading
    // must not delete it.
    EXPECT_EQ(CountRows(File()), 4);
}

TEST_F(PreferenceStoreTest, WritesThatFailAreKeptAndWrittenLater) {
    const LogCapture capture;
    // The short wait makes a blocked write fail after 10 ms, so the test does not sit through a
    // long one for each change.
    const auto store = PreferenceStore::Open(File(), std::chrono::milliseconds(10));
    store->SetInt("kept", 1);
    store->SetInt("dropped", 2);

    sqlite3* other = nullptr;  // another process holding the write lock
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would not take it until the first
    // write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The changes made under the lock are of three kinds, an overwrite, a deletion and a new key,
    // and each must be made up for later.
    store->SetInt("kept", 10);
    store->DeleteKey("dropped");
    store->SetString("new", "value");
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(capture.count(LogLevel::Error), 1u);  // one report, not one per change
    EXPECT_EQ(store->GetInt("kept"), 10);           // the game keeps seeing its values
    // Gives up the lock without having changed anything, so whatever the file holds later came
    // from the store.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Saving writes all that had been held back. The reopened file shows 10 in place of 1, the
    // deletion carried out and the new key present.
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "works again"));
    const auto reopened = PreferenceStore::Open(File());
    EXPECT_EQ(reopened->Dump(), (std::vector<PreferenceEntry>{{"kept", 10}, {"new", "value"s}}));
}

TEST_F(PreferenceStoreTest, MemoryStoreStartsWithItsPreloadAndDumpsInKeyOrder) {
    // The key b comes twice: the later value wins and brings its type along, so b ends as the
    // float 2.5. Dump sorts by key, which puts the Chinese key after the Latin ones.
    const auto store =
        PreferenceStore::InMemory({{"b", 1}, {"a", "raw text"s}, {"b", 2.5f}, {"金", 3}});
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->Dump(),
              (std::vector<PreferenceEntry>{{"a", "raw text"s}, {"b", 2.5f}, {"金", 3}}));
    EXPECT_EQ(store->Dump()[1].type(), PreferenceType::Float);
    // The value is text, so asking for an integer gives the default.
    EXPECT_EQ(store->GetInt("a", 4), 4);
    EXPECT_TRUE(store->Save());
}

TEST(PreferenceStorePathTest, DefaultPathFollowsTheEnvironment) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        fs::path expected;
    };
    // The order of precedence is the explicit file, then an absolute XDG_DATA_HOME, then HOME, and
    // last a path relative to the working directory. A relative XDG value or an empty variable is
    // passed over as if it were not set.
    const std::vector<Case> cases{
        {"explicit file",
         {{"SANDTRUCK_PREFS", "/tmp/p.sqlite"}, {"HOME", "/home/u"}},
         "/tmp/p.sqlite"},
        {"XDG data home",
         {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}},
         "/data/sandtruck/prefs.sqlite"},
        {"relative XDG is ignored",
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/sandtruck/prefs.sqlite"},
        {"empty values are unset",
         {{"SANDTRUCK_PREFS", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.local/share/sandtruck/prefs.sqlite"},
        {"nothing set", {}, "sandtruck/prefs.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stands in for the real environment, so the result does not depend on the machine. A
        // variable set to nothing gives an empty string here, unlike a missing one, and
        // DefaultPath has to treat the two alike.
        const auto lookup = [&c](const char* name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::nullopt
                                                : std::optional<std::string>(found->second);
        };
        EXPECT_EQ(PreferenceStore::DefaultPath(lookup), c.expected);
    }
}

TEST_F(PreferenceStoreTest, ATransactionCommitsAllOfItsChangesTogether) {
    const auto store = PreferenceStore::Open(File());
    store->SetInt("SavedGemNum", 10);
    store->SetInt("SavedLevelNum", 3);
    const bool written = store->Transaction([&] {
        // Reads within a transaction see its own changes and the values before it: 10 plus 25 is
        // the 35 expected in the file.
        store->SetInt("SavedGemNum", store->GetInt("SavedGemNum") + 25);
        store->Transaction([&] { store->SetInt("NormalLevelNum", 4); });  // joins the outer one
        // The inner transaction has already ended, yet its new key is not in the file: only the
        // outer end commits.
        EXPECT_EQ(CountRows(File()), 2) << "nothing reaches the file before the end";
        store->SetInt("SavedLevelNum", 4);
        // Set, deleted and set again within one batch: what counts at the end is the last step, so
        // the key must be there with 4.
        store->DeleteKey("SavedLevelNum");
        store->SetInt("SavedLevelNum", 4);
    });
    EXPECT_TRUE(written);
    EXPECT_EQ(PreferenceStore::Open(File())->Dump(),
              (std::vector<PreferenceEntry>{
                  {"NormalLevelNum", 4}, {"SavedGemNum", 35}, {"SavedLevelNum", 4}}));
}

TEST_F(PreferenceStoreTest, ATransactionThatThrowsLeavesTheStoreAsItWas) {
    // The same rule has to hold with and without a file, since a memory store has no database to
    // undo the changes for it.
    for (const bool persistent : {true, false}) {
        SCOPED_TRACE(persistent ? "file" : "memory");
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        const auto store = persistent ? PreferenceStore::Open(File()) : PreferenceStore::InMemory();
        store->SetInt("SavedGemNum", 10);
        // The exception reaches the caller, who thus learns that the batch did not happen, and the
        // store has been put back by then.
        EXPECT_THROW(store->Transaction([&] {
            store->SetInt("SavedGemNum", 40);
            store->SetString("UsingCar", "1");
            throw std::runtime_error("purchase refused");
        }),
                     std::runtime_error);
        // Both kinds of change are undone: the overwritten value is 10 again and the new key is
        // gone.
        EXPECT_EQ(store->Dump(), (std::vector<PreferenceEntry>{{"SavedGemNum", 10}}));
        store->SetInt("SavedLevelNum", 2);  // the store goes on working
        if (persistent) {
            EXPECT_EQ(PreferenceStore::Open(File())->Dump(),
                      (std::vector<PreferenceEntry>{{"SavedGemNum", 10}, {"SavedLevelNum", 2}}));
        }
    }
}

TEST_F(PreferenceStoreTest, OtherThreadsWaitForAnOpenTransaction) {
    const auto store = PreferenceStore::Open(File());
    std::promise<void> inside;
    std::promise<void> release;
    // Declared outside the transaction because it has to outlive it. Joining inside would
    // deadlock: the reader waits for the transaction to end.
    std::thread reader;
    store->Transaction([&] {
        store->SetInt("SavedGemNum", 30);
        reader = std::thread([&] {
            inside.set_value();
            // Waits until the batch is whole: never a payout without its level.
            EXPECT_EQ(store->GetInt("SavedLevelNum"), 2);
            EXPECT_EQ(store->GetInt("SavedGemNum"), 30);
        });
        // Makes sure the reader is running before the batch goes on.
        inside.get_future().wait();
        // The promise is set just before the read, so this pause gives the reader time to arrive
        // at the lock. Without it the batch might be over before the reader asks.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Written after the reader has had time to ask; had it not waited, it would see the
        // default of 0 instead of 2.
        store->SetInt("SavedLevelNum", 2);
    });
    reader.join();
}

TEST_F(PreferenceStoreTest, AStoreIsOpenInOneProcessAtATime) {
    // Two pipes set the order between the processes: over `ready` the child says that it holds the
    // store, over `release` the parent tells it to let go.
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const auto store = PreferenceStore::Open(File());
        store->SetInt("SavedLevelNum", 7);
        char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(release[0], &byte, 1);
        ::_exit(store->persistent() ? 0 : 1);
    }
    char byte = 0;
    // Blocks until the child has opened and written, so the attempt below is certain to meet a
    // store in use.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    {
        const LogCapture capture;
        const auto refused = PreferenceStore::Open(File());
        // Opened without a waiting time, so it is refused as soon as the file turns out to be
        // taken.
        EXPECT_EQ(refused->state(), PreferenceStoreState::InUse);
        EXPECT_FALSE(refused->persistent());
        EXPECT_TRUE(refused->Dump().empty()) << "nothing of the file is read";
        EXPECT_TRUE(capture.contains(LogLevel::Error, File().string() + " is in use"));
        refused->SetInt("SavedLevelNum", 1);  // stays in memory: no rollback of the file
    }
    // Lets go from a second thread after 100 ms, because this one is by then waiting inside Open.
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        (void)!::write(release[1], &byte, 1);
    });
    // Waiting for the owner: the store opens once the other process has let go.
    const auto waited =
        PreferenceStore::Open(File(), std::chrono::seconds(2), std::chrono::seconds(5));
    letGo.join();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child exits with 0 only if its own store was writing to the file, so this also checks
    // the owner's side.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(waited->state(), PreferenceStoreState::Writable);
    // The owner's 7 and not the 1 set in the refused store, which stayed in memory.
    EXPECT_EQ(waited->GetInt("SavedLevelNum"), 7);
    // In one process the file may be opened again (tools, tests): the lock is shared.
    EXPECT_EQ(PreferenceStore::Open(File())->state(), PreferenceStoreState::Writable);
    for (const int fd : {ready[0], ready[1], release[0], release[1]}) {
        ::close(fd);
    }
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenIsStillRead) {
    struct Case {
        const char* what;
        bool killed;  // the last run left its journal behind
        fs::perms folder;
        fs::perms file;
    };
    // Readable for everybody, because the reading is done as another user than the one who owns
    // the files when the tests run as root.
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // A folder also needs the execute right, without which the files in it could not be reached at
    // all.
    const fs::perms readOnlyFolder =
        readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const fs::perms open = fs::perms::all;
    const std::vector<Case> cases{
        {"read-only file", false, open, readOnly},
        {"read-only folder", false, readOnlyFolder,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
             fs::perms::others_read},
        {"read-only folder after a kill", true, readOnlyFolder, readOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(directory_, open);
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        // A child writes the file so that one case can leave it as a killed run does, with its
        // journal beside it.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            const auto store = PreferenceStore::Open(File());
            store->Transaction([&] {
                store->SetInt("SavedLevelNum", 6);
                store->SetInt("SavedGemNum", 140);
            });
            if (c.killed) {
                ::kill(::getpid(), SIGKILL);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Goes through the whole folder, so a journal left by the killed run gets the same rights
        // as the main file.
        for (const auto& entry : fs::directory_iterator(directory_)) {
            fs::permissions(entry.path(), c.file);
        }
        fs::permissions(directory_, c.folder);
        {
            // Declared before the store, so the store is closed while the rights are still
            // reduced. As root, the file modes would be ignored and the store would be writable.
            const ScopedUnprivileged unprivileged;
            const LogCapture capture;
            const auto store = PreferenceStore::Open(File());
            EXPECT_EQ(store->state(), PreferenceStoreState::ReadOnly);
            EXPECT_EQ(store->GetInt("SavedLevelNum"), 6);
            EXPECT_EQ(store->GetInt("SavedGemNum"), 140);
            store->SetInt("SavedGemNum", 160);  // kept for this run only
            // A transaction must also work on the values in memory and not fail for want of a
            // file.
            store->Transaction([&] { store->SetInt("SavedLevelNum", 7); });
            EXPECT_EQ(store->GetInt("SavedGemNum"), 160);
            // Saving tells the truth: the changes are visible in this run but did not reach the
            // file.
            EXPECT_FALSE(store->Save());
            // Two changes, a transaction and a save together cause one warning and no error, since
            // a read-only file is a known state.
            EXPECT_EQ(capture.count(LogLevel::Warning), 1u) << "warned once";
            EXPECT_EQ(capture.count(LogLevel::Error), 0u);
            EXPECT_TRUE(capture.contains(LogLevel::Warning, "will not be kept"));
        }
        // The rights come back before the next case and the destructor clear the directory.
        fs::permissions(directory_, open);
        // Still 140: the 160 set above must not have reached the file.
        EXPECT_EQ(PreferenceStore::Open(File())->GetInt("SavedGemNum"), 140);
    }
    fs::permissions(directory_, open);
}

TEST_F(PreferenceStoreTest, AValueOfAnotherTypeIsReportedOncePerKey) {
    const auto store = PreferenceStore::InMemory({{"SavedGemNum", "12"s}, {"StarsNum", 2.0f}});
    const LogCapture capture;
    // Six reads of the wrong type, three for each key, must lead to two warnings. The float 2.0 is
    // not turned into the integer 2 although nothing would be lost.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store->GetInt("SavedGemNum", 0), 0);
        EXPECT_EQ(store->GetInt("StarsNum", 1), 1);
    }
    // The refused reads have left the value as it was for the right getter.
    EXPECT_EQ(store->GetString("SavedGemNum"), "12");
    EXPECT_EQ(capture.count(LogLevel::Warning), 2u);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "\"SavedGemNum\" holds a string"));
}

TEST_F(PreferenceStoreTest, OpeningCreatesMissingDirectories) {
    const fs::path nested = directory_ / "a" / "b" / "prefs.sqlite";
    // The store is a temporary and closes at the end of the statement, so the next line reads the
    // file afresh.
    PreferenceStore::Open(nested)->SetInt("x", 1);
    EXPECT_EQ(PreferenceStore::Open(nested)->GetInt("x"), 1);
}

}  // namespace
}  // namespace engine
