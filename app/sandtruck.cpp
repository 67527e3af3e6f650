// The game, headless: starts in the start-up scene (build index 0) and runs frames on a fake
// clock at 60 frames per second of game time (as fast as the machine allows), or in real time.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "ads/AdsTypes.h"
#include "app/CrossPromotionServer.h"
#include "app/NativeAdsRun.h"
#include "app/PanelWatch.h"
#include "app/ParkWatch.h"
#include "core/CoreTypes.h"
#include "levels/LevelTypes.h"
#include "park/ParkMotionTypes.h"
#include "park/ParkTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FakeWallClock.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/ScopedWallClock.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "platform/render/ImageFileDecoder.h"
#include "platform/ui/Text.h"

namespace {

struct Options {
    std::optional<double> seconds;
    std::optional<long> frames;
    bool realtime = false;
    bool fresh = false;
    std::filesystem::path assets = GAME_ASSETS_DIR;
    std::optional<std::filesystem::path> prefs;
    std::optional<std::filesystem::path> touchScript;
    std::optional<std::string> scriptScene;  // the script waits for this scene to open
    std::optional<std::string> scene;        // opened first instead of the start-up scene
    std::vector<std::pair<std::string, std::string>> storedPrefs;  // --pref, stored first
    std::optional<engine::LocalDateTime> clock;                    // the wall clock's start
    std::optional<std::string> cpServer;  // the cross-promotion server's base URL
    app::NativeAdsRun nativeAds;
};

void PrintHelp() {
    std::fputs(
        "usage: sandtruck [options]\n"
        "\n"
        "Runs the game headless from its start-up scene and prints the engine log.\n"
        "\n"
        "  --seconds S     stop after S seconds of running (default 20 when no --frames)\n"
        "  --frames N      stop after N frames\n"
        "  --realtime      run at the target frame rate in real time (default: fast-forward\n"
        "                  on a fake clock, 60 frames per second of game time)\n"
        "  --fresh         start from an empty, in-memory preference store\n"
        "  --prefs FILE    preference store file (default: $SANDTRUCK_PREFS, else\n"
        "                  $XDG_DATA_HOME/sandtruck/prefs.sqlite)\n"
        "  --assets DIR    game data folder (default: the source tree's assets/)\n"
        "  --touch-script FILE\n"
        "                  play the finger events of a touch script (see\n"
        "                  platform/input/README.md), timed from the start of the run\n"
        "  --script-scene NAME\n"
        "                  start the touch script when scene NAME opens instead (the\n"
        "                  level scripts are timed from the opening of MyMainScene)\n"
        "  --scene NAME    open scene NAME first instead of the start-up scene (for example\n"
        "                  AmusementPark, to play the park from a stored save)\n"
        "  --pref KEY=VALUE\n"
        "                  store KEY before the run (a whole number as an integer, anything\n"
        "                  else as text); may be given several times\n"
        "  --clock \"yyyy-MM-dd HH:mm:ss\"\n"
        "                  the wall clock (UTC) starts at that time and runs with the game;\n"
        "                  a later time in a second run is time spent away from the game\n"
        "  --cp-server URL base URL of the cross-promotion server (default:\n"
        "                  $SANDTRUCK_CP_SERVER; without one the module stays hidden and\n"
        "                  sends nothing). A local fake for trying it out:\n"
        "                  build/<preset>/tests/cp_fake_server\n",
        stdout);
    std::fputs(app::NativeAdsRun::kHelp, stdout);
    std::puts(
        "  --help          this text\n"
        "\n"
        "The run also ends when the game quits.");
}

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "sandtruck: " << a << " needs a value\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        try {
            if (a == "--help" || a == "-h") {
                PrintHelp();
                std::exit(0);
            } else if (a == "--seconds") {
                const auto v = value();
                if (!v)
                    return std::nullopt;
                o.seconds = std::stod(*v);
            } else if (a == "--frames") {
                const auto v = value();
                if (!v)
                    return std::nullopt;
                o.frames = std::stol(*v);
            } else if (a == "--realtime") {
                o.realtime = true;
            } else if (a == "--fresh") {
                o.fresh = true;
            } else if (a == "--prefs") {
                const auto v = value();
                if (!v)
                    return std::nullopt;
                o.prefs = *v;
            } else if (a == "--touch-script") {
                const auto v = value();
                if (!v)
                    return std::nullopt;
                o.touchScript = *v;
            } else if (a == "--script-scene") {
                const auto v = value();
                if (!v)
                    return std::nullopt;
                o.scriptScene = *v;
            } else if (a == "--scene") {
                const auto v = value();
                if (!v)
                    return std::nullopt;
                o.scene = *v;
            } else if (a == "--pref") {
                const auto v = value();
                if (!v)
                    return std::nullopt;
                const auto equals = v->find('=');
                if (equals == std::string::npos || equals == 0) {
                    std::cerr << "sandtruck: --pref needs KEY=VALUE\n";
                    return std::nullopt;
                }
                o.storedPrefs.emplace_back(v->substr(0, equals), v->substr(equals + 1));
            } else if (a == "--clock") {
                const auto v = value();
                if (!v)
                    return std::nullopt;
                engine::LocalDateTime start;
                if (!engine::Format::TryParseDateTime(*v, start)) {
                    std::cerr << "sandtruck: --clock needs \"yyyy-MM-dd HH:mm:ss\"\n";
                    return std::nullopt;
                }
                o.clock = start;
            } else if (a == "--cp-server") {
                const auto v = value();
                if (!v)
                    return std::nullopt;
                o.cpServer = *v;
            } else if (app::NativeAdsRun::Takes(a)) {
                const auto v = value();
                std::string error;
                if (!v) {
                    return std::nullopt;
                }
                if (!o.nativeAds.Set(a, *v, error)) {
                    std::cerr << "sandtruck: " << error << "\n";
                    return std::nullopt;
                }
            } else if (a == "--assets") {
                const auto v = value();
                if (!v)
                    return std::nullopt;
                o.assets = *v;
            } else {
                std::cerr << "sandtruck: unknown option " << a << " (see --help)\n";
                return std::nullopt;
            }
        } catch (const std::exception&) {
            std::cerr << "sandtruck: bad value for " << a << "\n";
            return std::nullopt;
        }
    }
    if ((o.seconds && *o.seconds < 0) || (o.frames && *o.frames < 0)) {
        std::cerr << "sandtruck: --seconds and --frames must not be negative\n";
        return std::nullopt;
    }
    if (o.scriptScene && !o.touchScript) {
        std::cerr << "sandtruck: --script-scene needs --touch-script\n";
        return std::nullopt;
    }
    o.cpServer = app::CrossPromotionServer(o.cpServer);
    if (o.cpServer && !app::IsCrossPromotionServerUrl(*o.cpServer)) {
        std::cerr << "sandtruck: the cross-promotion server must be an http(s) URL\n";
        return std::nullopt;
    }
    if (!o.seconds && !o.frames) {
        o.seconds = 20.0;
    }
    return o;
}

std::shared_ptr<engine::PreferenceStore> OpenPreferences(const Options& o) {
    if (o.fresh) {
        return engine::PreferenceStore::InMemory();
    }
    return engine::PreferenceStore::Open(o.prefs ? *o.prefs
                                                 : engine::PreferenceStore::DefaultPath());
}

// Stores the --pref values: whole numbers as integers, anything else as text.
void StorePreferences(const Options& o) {
    for (const auto& [key, text] : o.storedPrefs) {
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size()) {
            engine::PlayerPrefs::SetInt(key, number);
        } else {
            engine::PlayerPrefs::SetString(key, text);
        }
    }
    engine::PlayerPrefs::Save();
}

// Prints the start-up loading bar's label when it reaches a new tenth (and its last value), so
// the run's log shows the bar without a line per frame.
class LoadingBarWatch {
  public:
    void Check(const engine::Runtime& runtime) {
        engine::GameObject* label = engine::Find("Canvas/LoadingBar/Percent");
        const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
        if (!text || text->text() == last_) {
            return;
        }
        last_ = text->text();
        const auto digits = last_.find_first_of("0123456789");
        const int percent = digits == std::string::npos ? 0 : std::atoi(last_.c_str() + digits);
        if (percent / 10 != lastTenth_ || percent == 99) {
            lastTenth_ = percent / 10;
            engine::Debug::Logf("[frame {} t={:.2f}s] loading bar: {}", runtime.time().frameCount,
                                runtime.time().time, last_);
        }
    }

  private:
    std::string last_;
    int lastTenth_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        return 2;
    }
    RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterLevelTypes();
    RegisterParkMotionTypes();
    RegisterParkTypes();
    RegisterAdsTypes();

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.assetsDir = options->assets;
    runtimeOptions.preferences = OpenPreferences(*options);
    engine::Runtime runtime(runtimeOptions);
    engine::ImageFileDecoder::Install(runtime);
    options->nativeAds.Install();
    if (options->cpServer) {
        app::UseCrossPromotionServer(*options->cpServer);
    }
    try {
        runtime.scenes().LoadBuildSettings();
    } catch (const std::exception& error) {
        std::cerr << "sandtruck: " << error.what() << "\n";
        return 1;
    }
    StorePreferences(*options);
    // In fast-forward the wall clock follows the game's frames, so timers that count through it
    // see as much time pass as the game does.
    std::shared_ptr<engine::FakeWallClock> wallClock;
    if (options->clock) {
        wallClock = std::make_shared<engine::FakeWallClock>();
        wallClock->SetUnixSeconds(engine::WallClock::UnixSecondsFromUtc(*options->clock));
    }
    std::optional<engine::ScopedWallClock> installedClock;
    if (wallClock) {
        installedClock.emplace(wallClock);
    }
    std::optional<engine::TouchScriptPlayer> finger;
    if (options->touchScript) {
        try {
            finger.emplace(engine::TouchScript::Load(*options->touchScript));
        } catch (const std::exception& error) {
            std::cerr << "sandtruck: " << error.what() << "\n";
            return 1;
        }
        if (!options->scriptScene) {
            finger->Play();
        }
    }
    bool scriptStarted = !options->scriptScene;
    runtime.scenes().sceneLoaded += [&](engine::Scene& scene, engine::LoadSceneMode) {
        engine::Debug::Logf("[frame {} t={:.2f}s] scene '{}' (build index {}) opened",
                            runtime.time().frameCount, runtime.time().time, scene.name(),
                            scene.buildIndex());
        if (!scriptStarted && scene.name() == *options->scriptScene) {
            // Once: a later return to the scene does not replay the finger.
            scriptStarted = true;
            finger->Play();
        }
    };
    const std::string firstScene =
        options->scene ? *options->scene : runtime.scenes().buildList().at(0);
    try {
        runtime.scenes().OpenNow(firstScene);
    } catch (const std::exception& error) {
        std::cerr << "sandtruck: " << error.what() << "\n";
        return 1;
    }

    constexpr float kFrame = 1.0f / 60.0f;
    LoadingBarWatch loadingBar;
    PanelWatch panels;
    ParkWatch park;
    double clockCarry = 0.0;  // milliseconds not yet moved onto the wall clock
    // Fast-forward steps a fixed 1/60 s; real time steps by the steady clock and sleeps to the
    // target frame rate.
    auto last = std::chrono::steady_clock::now();
    while (!runtime.quitRequested()) {
        if (options->frames && runtime.time().frameCount >= *options->frames) {
            break;
        }
        if (options->seconds && runtime.time().realTime + 1e-9 >= *options->seconds) {
            break;
        }
        float dt = kFrame;
        if (options->realtime) {
            const int fps = engine::Application::targetFrameRate() > 0
                                ? engine::Application::targetFrameRate()
                                : 60;
            std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        runtime.Step(dt);
        if (wallClock) {
            clockCarry += dt * 1000.0;
            const auto whole = static_cast<std::int64_t>(clockCarry);
            wallClock->Advance(std::chrono::milliseconds(whole));
            clockCarry -= static_cast<double>(whole);
        }
        loadingBar.Check(runtime);
        panels.Check(runtime);
        park.Check(runtime);
    }
    if (runtime.quitRequested()) {
        engine::Debug::Log("application quit");
    }
    runtime.SimulateQuit();
    return 0;
}
