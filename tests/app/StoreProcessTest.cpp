// The preference store as the game uses it across real processes: killed at any moment around
// the result panel it never holds a payout without its level, nor a key counted twice, a
// second copy of the game is refused instead of writing its older view over newer progress,
// and a store that cannot be written is still read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "core/TagIDs.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneLoader.h"
#include "tests/app/ProcessRun.h"

namespace apptest {
namespace {

using namespace std::chrono_literals;

const std::string kScript = std::string(GAME_ASSETS_DIR) + "/touch/level01.json";

struct Progress {
    int gems;
    int level;
    int normal;
};

Progress Stored(const std::string& file) {
    const auto store = engine::PreferenceStore::Open(file);
    return {store->GetInt(TagIDs::SavedGemNum, 0), store->GetInt(TagIDs::SavedLevelNum, 1),
            store->GetInt(TagIDs::NormalLevelNum, 1)};
}

std::vector<std::string> PlayLevelOne(const std::string& store) {
    return {"--prefs",        store,         "--seconds",      "20",
            "--script-scene", "MyMainScene", "--touch-script", kScript};
}

TEST(StoreProcessTest, AGameKilledAroundTheResultPanelNeverKeepsAPayoutWithoutItsLevel) {
    // How long the result panel takes from opening to the payout on this machine, in wall
    // time: the kills are spread over twice that at first. The machine's load can change
    // between runs, so the window then follows the outcomes: it shrinks after a kill that came
    // too late and grows after one that came too early, which keeps the kills around the
    // instant of the payout whatever the load.
    const TempDirectory dir;
    std::chrono::steady_clock::duration window{};
    {
        Process game(GameProgram(), PlayLevelOne(dir.File("calibrate.sqlite")));
        ASSERT_TRUE(game.WaitForLine("panel SuccessPanel opened", 60s));
        const auto opened = std::chrono::steady_clock::now();
        ASSERT_TRUE(game.WaitForLine("gems: 0 ->", 60s));
        window = 2 * (std::chrono::steady_clock::now() - opened) + 5ms;
        EXPECT_EQ(game.Finish().exitCode, 0);
    }
    std::mt19937 random(13);
    int paid = 0;
    int unpaid = 0;
    constexpr int kKills = 24;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::string store = dir.File("prefs-" + std::to_string(kill) + ".sqlite");
        Process game(GameProgram(), PlayLevelOne(store));
        ASSERT_TRUE(game.WaitForLine("panel SuccessPanel opened", 60s));
        const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(
            window * std::uniform_real_distribution<double>(0.0, 1.0)(random));
        std::this_thread::sleep_for(delay);
        game.Kill();
        game.Finish();

        const Progress after = Stored(store);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " +
                     std::to_string(delay.count() / 1000) + " ms: gems " +
                     std::to_string(after.gems) + ", level " + std::to_string(after.level) +
                     ", normal level " + std::to_string(after.normal));
        if (after.level == 1) {
            ++unpaid;
            window = window * 3 / 2;
            EXPECT_EQ(after.gems, 0) << "paid without the advance";
            EXPECT_EQ(after.normal, 1);
        } else {
            ++paid;
            window = std::max<std::chrono::steady_clock::duration>(window * 2 / 3, 1ms);
            EXPECT_EQ(after.level, 2);
            EXPECT_EQ(after.normal, 2);
            EXPECT_GE(after.gems, 15) << "advanced without the payout";
        }
        // The game starts again on the store it left.
        const ProcessResult restart = RunGame({"--prefs", store, "--frames", "300"});
        EXPECT_EQ(restart.exitCode, 0) << restart.err;
        EXPECT_NE(restart.out.find("level " + std::to_string(after.level) + ", gems " +
                                   std::to_string(after.gems)),
                  std::string::npos)
            << restart.out;
    }
    // The kills fell both before and after the payout.
    std::printf("kills before the payout: %d, after: %d\n", unpaid, paid);
    EXPECT_GT(paid, 0);
    EXPECT_GT(unpaid, 0);
}

// A chest-room key counts when the result panel opens, but the level is paid and advanced only
// at the collect: a game killed in between plays the level again, and its key must not count
// a second time.
TEST(StoreProcessTest, AKeyCountedBeforeAKillIsNotCountedAgainWhenItsLevelIsPlayedAgain) {
    const TempDirectory dir;
    const std::string store = dir.File("prefs.sqlite");
    {
        const auto seeded = engine::PreferenceStore::Open(store);
        seeded->SetInt(TagIDs::SavedLevelNum, 10);  // the level with a key
        seeded->SetInt(TagIDs::NormalLevelNum, 9);  // level 5 is a bonus level
        seeded->SetInt(TagIDs::GotKeyNum, 1);
    }
    const std::string level10 = std::string(GAME_ASSETS_DIR) + "/touch/level10.json";
    // The level won and its result panel left open: the script without its collect tap.
    nlohmann::json uncollected = engine::SceneLoader::ReadJsonFile(level10);
    uncollected["events"].erase(uncollected["events"].size() - 1);
    const std::string uncollectedScript = dir.File("level10_uncollected.json");
    std::ofstream(uncollectedScript) << uncollected.dump();
    const auto play = [&](const std::string& script, const char* seconds) {
        return std::vector<std::string>{"--prefs",        store,         "--seconds",      seconds,
                                        "--script-scene", "MyMainScene", "--touch-script", script};
    };
    {
        Process game(GameProgram(), play(uncollectedScript, "60"));
        ASSERT_TRUE(game.WaitForLine("keys: 1 -> 2", 60s)) << "the panel counts the key";
        game.Kill();
        game.Finish();
    }
    {
        const auto killed = engine::PreferenceStore::Open(store);
        EXPECT_EQ(killed->GetInt(TagIDs::GotKeyNum, 0), 2);
        EXPECT_EQ(killed->GetInt(TagIDs::SavedLevelNum, 1), 10) << "not advanced";
        EXPECT_EQ(killed->GetInt(TagIDs::SavedGemNum, 0), 0) << "not paid";
    }

    const ProcessResult again = RunGame(play(level10, "24"));
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("panel SuccessPanel opened"), std::string::npos) << again.out;
    EXPECT_EQ(again.out.find("keys: "), std::string::npos) << "the count never moves";
    EXPECT_EQ(again.out.find("panel ChestPanel opened"), std::string::npos) << "two keys";
    const auto after = engine::PreferenceStore::Open(store);
    EXPECT_EQ(after->GetInt(TagIDs::GotKeyNum, 0), 2) << "the level's key counted once";
    EXPECT_EQ(after->GetInt(TagIDs::SavedLevelNum, 1), 11) << "collected this time";
    EXPECT_GT(after->GetInt(TagIDs::SavedGemNum, 0), 0);
}

TEST(StoreProcessTest, ASecondCopyOfTheGameIsRefusedAndRollsNothingBack) {
    const TempDirectory dir;
    const std::string store = dir.File("prefs.sqlite");
    {
        const auto seeded = engine::PreferenceStore::Open(store);
        seeded->SetInt(TagIDs::SavedLevelNum, 3);
        seeded->SetInt(TagIDs::SavedGemNum, 70);
    }
    Process first(GameProgram(), {"--prefs", store, "--realtime", "--seconds", "3"});
    ASSERT_TRUE(first.WaitForLine("scene 'GameStart'", 30s));

    const ProcessResult second = RunGame({"--prefs", store, "--frames", "5"});
    EXPECT_EQ(second.exitCode, 4);
    EXPECT_NE(
        second.err.find("the preference store " + store + " is in use by another copy of the game"),
        std::string::npos)
        << second.err;
    EXPECT_EQ(second.out.find("summary"), std::string::npos) << "it does not run at all";

    // Asked to wait, a copy starts once the first has closed, from the first one's progress.
    const ProcessResult waiting =
        RunGame({"--prefs", store, "--prefs-wait", "30", "--frames", "300"});
    EXPECT_EQ(waiting.exitCode, 0) << waiting.err;
    EXPECT_NE(waiting.out.find("level 3, gems 70"), std::string::npos) << waiting.out;
    EXPECT_EQ(first.Finish().exitCode, 0);
    const Progress after = Stored(store);
    EXPECT_EQ(after.level, 3);
    EXPECT_EQ(after.gems, 70);
}

// Whether a user with no rights of its own can run `program`: every folder above it and the
// file itself open to others (a checkout in a private folder is not).
bool RunnableByOthers(const std::filesystem::path& program) {
    struct stat info {};
    for (std::filesystem::path at = program; !at.empty(); at = at.parent_path()) {
        if (::stat(at.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) {
            return false;
        }
        if (at == at.root_path()) {
            break;
        }
    }
    return true;
}

TEST(StoreProcessTest, AStoreThatCannotBeWrittenKeepsItsProgressAndSaysSoOnce) {
    // As root the game is run as "nobody", whom the read-only rights then apply to.
    if (::geteuid() == 0 && !RunnableByOthers(std::filesystem::absolute(GameProgram()))) {
        GTEST_SKIP() << GameProgram() << " lies in a folder other users cannot enter";
    }
    const TempDirectory dir;
    const std::string folder = dir.File("store");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string store = folder + "/prefs.sqlite";
    {
        const auto seeded = engine::PreferenceStore::Open(store);
        seeded->SetInt(TagIDs::SavedLevelNum, 4);
        seeded->SetInt(TagIDs::NormalLevelNum, 4);
        seeded->SetInt(TagIDs::SavedGemNum, 50);
    }
    ASSERT_EQ(::chmod(store.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const ProcessResult run = RunGame({"--prefs", store, "--frames", "400"}, /*asNobody=*/true);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("level 4, gems 50"), std::string::npos) << run.out;
    std::size_t warnings = 0;
    for (std::size_t at = run.out.find("will not be kept"); at != std::string::npos;
         at = run.out.find("will not be kept", at + 1)) {
        ++warnings;
    }
    EXPECT_EQ(warnings, 1u) << run.out;
    const Progress after = Stored(store);
    EXPECT_EQ(after.level, 4);
    EXPECT_EQ(after.gems, 50);
}

}  // namespace
}  // namespace apptest
