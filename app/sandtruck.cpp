// The game, headless: starts in the start-up scene (build index 0) and runs frames on a fake
// clock at 60 frames per second of game time (as fast as the machine allows), or in real time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/CrossPromotionServer.h"
#include "app/PanelWatch.h"
#include "core/CoreTypes.h"
#include "levels/LevelTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSystem.h"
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
    std::optional<std::string> cpServer;     // the cross-promotion server's base URL
};

void PrintHelp() {
    std::puts(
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
        "  --cp-server URL base URL of the cross-promotion server (default:\n"
        "                  $SANDTRUCK_CP_SERVER; without one the module stays hidden and\n"
        "                  sends nothing). A local fake for trying it out:\n"
        "                  build/<preset>/tests/cp_fake_server\n"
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
            } else if (a == "--cp-server") {
                const auto v = value();
                if (!v)
                    return std::nullopt;
                o.cpServer = *v;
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

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.assetsDir = options->assets;
    runtimeOptions.preferences = OpenPreferences(*options);
    engine::Runtime runtime(runtimeOptions);
    engine::ImageFileDecoder::Install(runtime);
    if (options->cpServer) {
        app::UseCrossPromotionServer(*options->cpServer);
    }
    try {
        runtime.scenes().LoadBuildSettings();
    } catch (const std::exception& error) {
        std::cerr << "sandtruck: " << error.what() << "\n";
        return 1;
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
    runtime.scenes().OpenNow(runtime.scenes().buildList().at(0));

    constexpr float kFrame = 1.0f / 60.0f;
    LoadingBarWatch loadingBar;
    PanelWatch panels;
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
        loadingBar.Check(runtime);
        panels.Check(runtime);
    }
    if (runtime.quitRequested()) {
        engine::Debug::Log("application quit");
    }
    runtime.SimulateQuit();
    return 0;
}
