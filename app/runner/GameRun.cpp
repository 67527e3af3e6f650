#include "app/runner/GameRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/runner/AdsDemo.h"
#include "app/runner/CrossPromotionServer.h"
#include "app/runner/FingerTrail.h"
#include "app/runner/LevelPlaylist.h"
#include "app/runner/LevelSnapshot.h"
#include "app/runner/LoadingBarWatch.h"
#include "app/runner/NativeAdsRun.h"
#include "app/runner/PanelWatch.h"
#include "app/runner/ParkWatch.h"
#include "app/runner/RunnerLog.h"
#include "core/CoreTypes.h"
#include "core/TagIDs.h"
#include "levels/LevelBehaviour.h"
#include "levels/LevelTypes.h"
#include "levels/MyLevelManager.h"
#include "park/ParkMotionTypes.h"
#include "park/ParkTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeploymentSettings.h"
#include "platform/engine/FakeWallClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/ScopedWallClock.h"
#include "platform/engine/Time.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "platform/render/ImageFileDecoder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Say(const std::string& line) {
    std::cerr << "sandtruck: " << line << "\n";
}

// The normal-level count of a player who reached `level` from level 1: one more than the
// normal (not bonus) levels before it, with the templates in the order the game plays them.
int NormalLevelNumAt(int level) {
    int normal = 1;
    // Null templates and those without a LevelBehaviour take no place in the rotation. An empty
    // rotation returns early below, which also keeps the modulo from dividing by zero.
    const auto templates = engine::Resources::LoadAllTemplates(MyLevelManager::kLevelFolder);
    std::vector<bool> bonus;
    for (const engine::GameObject* t : templates) {
        if (const auto* root = t ? t->GetComponent<LevelBehaviour>() : nullptr) {
            bonus.push_back(root->isGemLevel);
        }
    }
    if (bonus.empty()) {
        return normal;
    }
    for (int l = 1; l < level; ++l) {
        // Levels past the last template wrap around. With five templates of which the fifth is a
        // bonus, level 7 looks at levels 1 to 6, skips level 5 and gives 6.
        if (!bonus[static_cast<std::size_t>(l - 1) % bonus.size()]) {
            ++normal;
        }
    }
    return normal;
}

std::string SceneName(const engine::Runtime& runtime) {
    // The cast is there to reach scenes(); only the name is read through it.
    const std::string& name = const_cast<engine::Runtime&>(runtime).scenes().active().name();
    return name.empty() ? "none" : name;
}

}  // namespace

GameRun::GameRun(RunnerOptions options) : options_(std::move(options)) {}

GameRun::~GameRun() = default;

ExitCode GameRun::Run() {
    log_ = std::make_shared<RunnerLog>(options_.verbose);
    const auto previousSink = engine::Debug::SetSink(log_);
    // Puts the previous sink back on each way out of Run, early returns included. It is declared
    // before the runtime and so destroyed after it, which lets messages from the engine's teardown
    // still reach this run's log.
    struct SinkRestore {
        std::shared_ptr<engine::LogSink> sink;
        ~SinkRestore() { engine::Debug::SetSink(sink); }
    } restoreSink{previousSink};

    RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterLevelTypes();
    RegisterParkMotionTypes();
    RegisterParkTypes();

    try {
        if (options_.deployment) {
            engine::DeploymentSettings::LoadFile(*options_.deployment);
        } else {
            engine::DeploymentSettings::LoadFromEnvironment();
        }
    } catch (const std::exception& error) {
        Say(error.what());
        return ExitCode::BadInput;
    }
    // The store is opened before the engine is built, since the runtime takes it as an option and
    // a store in use should end the run before anything starts.
    const std::shared_ptr<engine::PreferenceStore> store = OpenStore();
    if (!store) {
        return ExitCode::StoreInUse;
    }
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.assetsDir = options_.assets;
    runtimeOptions.preferences = store;
    engine::Runtime runtime(runtimeOptions);
    engine::ImageFileDecoder::Install(runtime);
    app::UseNativeAds(options_.ravoRegion, options_.ravoExchange, options_.ravoIpEcho);
    if (options_.cpServer) {
        app::UseCrossPromotionServer(*options_.cpServer);
    }
    // Declared after the runtime, so it is destroyed first, also when Prepare refuses the run.
    const AdsDemo ads(runtime, options_.ads);
    if (const std::optional<ExitCode> refused = Prepare(runtime, *store)) {
        return *refused;
    }
    Loop(runtime);
    return Finish(runtime);
}

std::shared_ptr<engine::PreferenceStore> GameRun::OpenStore() const {
    // These runs start from an empty store in memory, so a player's saved progress neither affects
    // them nor is changed by them. This takes precedence over a --prefs file.
    if (options_.fresh || options_.level || options_.levels) {
        return engine::PreferenceStore::InMemory();
    }
    const std::filesystem::path file =
        options_.prefs ? *options_.prefs : engine::PreferenceStore::DefaultPath();
    // A day at most: any longer wait is as good as none ending.
    const double waitSeconds = std::min(options_.prefsWait, 86400.0);
    // The wait is capped before the cast, so a huge value cannot overflow: at most 86,400,000 ms.
    // Fractions survive as milliseconds, 0.25 s becoming 250.
    auto store = engine::PreferenceStore::Open(
        file, std::chrono::seconds(2),
        std::chrono::milliseconds(static_cast<long long>(waitSeconds * 1000.0)));
    if (store->state() == engine::PreferenceStoreState::InUse) {
        Say(
            fmt::format("the preference store {} is in use by another copy of the game; close it "
                        "first (or wait for it with --prefs-wait SECONDS)",
                        file.string()));
        return nullptr;
    }
    return store;
}

// The order matters. The build list comes first because the scene names are checked against it.
// Preferences, clock and scripts are in place before the first scene opens, so its start-up code
// already sees them, and the sceneLoaded handler is added before OpenNow so that the first scene
// can itself start the touch script.
std::optional<ExitCode> GameRun::Prepare(engine::Runtime& runtime, engine::PreferenceStore& store) {
    try {
        runtime.scenes().LoadBuildSettings();
    } catch (const std::exception& error) {
        Say(error.what());
        return ExitCode::BadInput;
    }
    if (options_.scriptScene && runtime.scenes().BuildIndexOf(*options_.scriptScene) < 0) {
        Say(
            fmt::format("--script-scene: no scene '{}' in the build list (see {}/scenes/"
                        "BuildSettings.json)",
                        *options_.scriptScene, options_.assets.string()));
        return ExitCode::Usage;
    }
    // Checked ahead of time so that a mistyped name counts as a refused command line; left to
    // OpenNow, a failure would be reported as bad input.
    if (options_.scene && runtime.scenes().BuildIndexOf(*options_.scene) < 0) {
        Say(fmt::format("--scene: no scene '{}' in the build list", *options_.scene));
        return ExitCode::Usage;
    }
    if (options_.level) {
        store.SetInt(TagIDs::SavedLevelNum, *options_.level);
        store.SetInt(TagIDs::NormalLevelNum, NormalLevelNumAt(*options_.level));
    }
    // Comes after the level numbers, so a --pref for the same key wins over --level. Its Save also
    // covers the two values set above.
    StorePreferences(store);
    if (options_.clock) {
        // In fast-forward the wall clock follows the game's frames, so timers that count
        // through it see as much time pass as the game does.
        wallClock_ = std::make_shared<engine::FakeWallClock>();
        wallClock_->SetUnixSeconds(engine::WallClock::UnixSecondsFromUtc(*options_.clock));
        installedClock_ = std::make_unique<engine::ScopedWallClock>(wallClock_);
    }
    try {
        if (options_.touchScript) {
            finger_ = std::make_unique<engine::TouchScriptPlayer>(
                engine::TouchScript::Load(*options_.touchScript));
        }
        if (options_.levels) {
            playlist_ = std::make_unique<LevelPlaylist>(options_.assets, *options_.levels);
        }
    } catch (const UsageError& error) {
        Say(error.what());
        return ExitCode::Usage;
    } catch (const std::exception& error) {
        Say(error.what());
        return ExitCode::BadInput;
    }
    // False only when a scene was named for the script. The handler below and Failures both rely
    // on this when they dereference scriptScene.
    scriptStarted_ = !options_.scriptScene;
    if (finger_ && scriptStarted_) {
        finger_->Play();
    }
    runtime.scenes().sceneLoaded += [this, &runtime](engine::Scene& scene, engine::LoadSceneMode) {
        engine::Debug::Logf("[frame {} t={:.2f}s] scene '{}' (build index {}) opened",
                            runtime.time().frameCount, runtime.time().time, scene.name(),
                            scene.buildIndex());
        if (!scriptStarted_ && finger_ && scene.name() == *options_.scriptScene) {
            // Once: a later return to the scene does not replay the finger.
            scriptStarted_ = true;
            finger_->Play();
        }
    };
    try {
        runtime.scenes().OpenNow(options_.scene ? *options_.scene
                                                : runtime.scenes().buildList().at(0));
    } catch (const std::exception& error) {
        Say(error.what());
        return ExitCode::BadInput;
    }
    return std::nullopt;
}

void GameRun::StorePreferences(engine::PreferenceStore& store) const {
    for (const auto& [key, text] : options_.storedPrefs) {
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must parse as an int to be stored as one. "12" and "-3" become integers;
        // "12a", "1.5", "+3", an empty text and a number too large for int stay strings.
        if (error == std::errc() && end == text.data() + text.size()) {
            store.SetInt(key, number);
        } else {
            store.SetString(key, text);
        }
    }
    store.Save();
}

// Asked before each step, so a limit of zero frames runs no step at all. With no limit and no
// playlist, only a quit request ends the loop. The small tolerance lets a sum of steps that
// rounding leaves just under the limit still count as reaching it.
bool GameRun::Done(const engine::Runtime& runtime) const {
    return runtime.quitRequested() ||
           (options_.frames && runtime.time().frameCount >= *options_.frames) ||
           (options_.seconds && runtime.time().realTime + 1e-9 >= *options_.seconds) ||
           (playlist_ && playlist_->finished());
}

void GameRun::Loop(engine::Runtime& runtime) {
    LoadingBarWatch loadingBar;
    PanelWatch panels;
    ParkWatch park;
    double clockCarry = 0.0;  // milliseconds not yet moved onto the wall clock
    double nextPicture = 0.0;
    int pictures = 0;
    // Fast-forward steps a fixed 1/60 s; real time steps by the steady clock and sleeps to the
    // target frame rate.
    auto last = std::chrono::steady_clock::now();
    while (!Done(runtime)) {
        float dt = kFrame;
        if (options_.realtime) {
            const int fps = engine::Application::targetFrameRate() > 0
                                ? engine::Application::targetFrameRate()
                                : 60;
            // The deadline counts from the previous wake-up. When a step took longer than a frame
            // the sleep returns at once, and dt is the time that really passed, not the nominal
            // frame length.
            std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        runtime.Step(dt);
        if (wallClock_) {
            // The wall clock moves in whole milliseconds, so the fraction is carried over. Steps
            // of 1/60 s advance it by 16, 17 and 17 ms, 50 ms in three frames; dropping the
            // fractions would give 48 and let it fall behind the game.
            clockCarry += dt * 1000.0;
            const auto whole = static_cast<std::int64_t>(clockCarry);
            wallClock_->Advance(std::chrono::milliseconds(whole));
            clockCarry -= static_cast<double>(whole);
        }
        loadingBar.Check(runtime);
        panels.Check(runtime);
        park.Check(runtime);
        // Recorded before the picture below, so a picture includes the finger's position in the
        // frame it shows.
        trail_.Record();
        if (playlist_) {
            playlist_->Check(runtime);
        }
        // The first picture comes after the first step. The next time is counted from the schedule
        // and not from the current time, so late frames do not shift later pictures: every 0.5 s
        // stays at 0.5, 1.0 and 1.5. At most one is written per frame, even for a shorter
        // interval.
        if (options_.snapshotEvery && runtime.time().time + 1e-9 >= nextPicture) {
            ++pictures;
            Picture(runtime, options_.snapshotEvery->directory /
                                 fmt::format("snapshot-{:04}.svg", pictures));
            nextPicture += options_.snapshotEvery->seconds;
        }
    }
    if (runtime.quitRequested()) {
        engine::Debug::Logf("[frame {}] application quit", runtime.time().frameCount);
    }
    if (options_.snapshot) {
        Picture(runtime, *options_.snapshot);
    }
}

void GameRun::Picture(const engine::Runtime& runtime, const std::filesystem::path& file) const {
    LevelSnapshot::Write(
        file, trail_.strokes(),
        fmt::format("frame {} t={:.2f}s", runtime.time().frameCount, runtime.time().time));
}

// Has to run while finger_ and playlist_ still exist, because it reads their errors. It also
// prints the result line of a level the run cut short, so calling it twice would print that line
// twice.
std::vector<std::string> GameRun::Failures() const {
    std::vector<std::string> failures;
    if (finger_ && !scriptStarted_) {
        failures.push_back(fmt::format("the touch script never started: scene '{}' never opened",
                                       *options_.scriptScene));
    }
    // The single script and the playlist use separate players, so their failed events are added
    // up.
    std::size_t failedEvents = finger_ ? finger_->errors().size() : 0;
    if (playlist_) {
        if (const auto unfinished = playlist_->Unfinished()) {
            std::printf("%s\n", unfinished->c_str());
        }
        if (!playlist_->allWon()) {
            failures.push_back("not every level was won");
        }
        failedEvents += playlist_->errors().size();
    }
    if (failedEvents > 0) {
        failures.push_back(
            fmt::format("{} touch-script event(s) could not be carried out", failedEvents));
    }
    return failures;
}

// Scene, times and preferences are read before SimulateQuit, while the engine is still running.
// The log counts are read after it, so errors logged during the quit also decide the exit status.
ExitCode GameRun::Finish(engine::Runtime& runtime) {
    std::vector<std::string> failures = Failures();
    const std::string scene = SceneName(runtime);
    const long frames = runtime.time().frameCount;
    const double gameTime = runtime.time().time;
    const int level = engine::PlayerPrefs::GetInt(TagIDs::SavedLevelNum, 1);
    const int gems = engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
    runtime.SimulateQuit();
    // The fingers and the playlist's handles go with the engine they belong to.
    finger_.reset();
    playlist_.reset();
    const std::size_t errors = log_->errors();
    const std::size_t warnings = log_->warnings();
    // --allow-errors excuses only logged errors; the failures collected earlier still fail the
    // run.
    if (errors > 0 && !options_.allowErrors) {
        failures.push_back(fmt::format("{} error(s) in the log", errors));
    }
    std::printf(
        "summary: %ld frames, %.2f s of game time, scene %s, level %d, gems %d, %zu "
        "error%s, %zu warning%s\n",
        frames, gameTime, scene.c_str(), level, gems, errors, errors == 1 ? "" : "s", warnings,
        warnings == 1 ? "" : "s");
    // Flushed before the failures go to stderr, so the summary comes first when both streams end
    // up in one place.
    std::fflush(stdout);
    for (const std::string& failure : failures) {
        Say(failure);
    }
    return failures.empty() ? ExitCode::Ok : ExitCode::RunFailed;
}
