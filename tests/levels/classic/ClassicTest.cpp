/*
 * Builds game objects, engines and finger input for the tests of the older core. ClassicTest makes
 * single objects by code, while ClassicSceneTest boots an engine on the shipped assets and plays
 * its scenes. Boot has to come before Launch, and a scene has to be open before the finger can hit
 * anything. Tap and Drag only write a one-event script and pass it to Play, which runs the frames
 * and checks that the script came to its end.
 */
#include "tests/levels/classic/ClassicTest.h"

#include <gtest/gtest.h>

#include "levels/Ball.h"
#include "levels/classic/GameManager.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/input/InputService.h"
#include "platform/render/MeshFilter.h"

namespace classictest {

namespace {
// These events are static and outlive the engine of a test, so handlers left over from one test
// would still be called in the next.
void ClearEvents() {
    GameManager::OnWin.Clear();
    GameManager::OnLose.Clear();
    GameManager::OnMoneyChange.Clear();
}
}  // namespace

ClassicTest::ClassicTest() {
    ClearEvents();
}

// Runs when the members of the derived fixture are already gone, so handlers that captured that
// fixture must be dropped here.
ClassicTest::~ClassicTest() {
    ClearEvents();
}

GameManager* ClassicTest::MakeGame(int level, int money, bool autoBalls, int goal) {
    engine::GameObject* go = Make("GameManager");
    // An active object wakes its component inside AddComponent, before the fields below are set,
    // so it is activated last.
    go->SetActive(false);
    auto* game = go->AddComponent<GameManager>();
    game->level = level;
    game->wallet.money = money;
    game->autoBalls = autoBalls;
    game->levelGoal = goal;
    go->SetActive(true);
    return game;
}

// Balls made before MakeGame count toward its automatic goal at once, later ones only at its
// recount.
std::vector<engine::GameObject*> ClassicTest::MakeBalls(int count) {
    std::vector<engine::GameObject*> balls;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* ball = Make("Ball");
        ball->setTag("Ball");
        ball->AddComponent<engine::MeshFilter>();
        ball->AddComponent<Ball>();
        balls.push_back(ball);
    }
    return balls;
}

void ClassicTest::MakeBuildList(int count) {
    for (int i = 0; i < count; ++i) {
        // On an engine without scenes the number in the name equals the build index, so "S7" has
        // index 7.
        runtime->scenes().RegisterScene("S" + std::to_string(i), [] {
            return std::vector<std::unique_ptr<engine::GameObject>>{};
        });
    }
}

std::string ClassicTest::ActiveScene() const {
    return engine::SceneManager::GetActiveScene().name();
}

void ClassicSceneTest::SetUp() {
    Boot();
}

void ClassicSceneTest::Boot(std::shared_ptr<engine::PreferenceStore> store) {
    // The old engine is destroyed before the next is built, and the finger that played on it goes
    // first.
    finger_.reset();
    runtime.reset();
    store_ = store ? std::move(store) : engine::PreferenceStore::InMemory();
    engine::RuntimeOptions options;
    options.assetsDir = GAME_ASSETS_DIR;
    options.preferences = store_;
    runtime = std::make_unique<engine::Runtime>(options);
    engine::Screen::SetSize(750, 1334);
    const auto settings = engine::SceneLoader::ReadJsonFile(std::string(GAME_ASSETS_DIR) +
                                                            "/scenes/ClassicBuildSettings.json");
    runtime->scenes().SetBuildList(settings.at("scenes").get<std::vector<std::string>>());
    *scenesOpened_ = 0;
    // The handler shares the counter by shared_ptr, and each boot sets it back to zero.
    runtime->scenes().sceneLoaded +=
        [counter = scenesOpened_](engine::Scene&, engine::LoadSceneMode) { ++*counter; };
}

void ClassicSceneTest::Launch() {
    runtime->scenes().OpenNow("ClassicStart");
    Frames(2);
}

void ClassicSceneTest::Play(const nlohmann::json& events, const std::string& what, int frames) {
    finger_ = std::make_unique<engine::TouchScriptPlayer>(
        engine::TouchScript::Parse({{"events", events}}, what));
    finger_->Play();
    Frames(frames);
    EXPECT_TRUE(finger_->finished()) << what;
    EXPECT_TRUE(finger_->errors().empty()) << what;
}

void ClassicSceneTest::Tap(const std::string& path, int frames) {
    Play({{{"frame", 0}, {"kind", "tap"}, {"target", path}}}, "tap " + path, frames);
}

void ClassicSceneTest::Tap(const engine::GameObject& object, int frames) {
    // The position is taken once, before the script starts, so an object that moves meanwhile may
    // be missed.
    const auto at = engine::InputService::Current().objectToScreen(object);
    ASSERT_TRUE(at) << object.name() << " is not on the screen";
    Play({{{"frame", 0}, {"kind", "tap"}, {"screen", {at->x, at->y}}}}, "tap " + object.name(),
         frames);
}

void ClassicSceneTest::Drag(engine::Vector2 from, engine::Vector2 to, float seconds) {
    Play({{{"frame", 0},
           {"kind", "drag"},
           {"from", {{"world", {from.x, from.y, 0.0f}}}},
           {"to", {{"world", {to.x, to.y, 0.0f}}}},
           {"seconds", seconds}}},
         "carve", static_cast<int>(seconds * 60.0f) + 4);
}

engine::GameObject* ClassicSceneTest::Ui(const std::string& path) {
    return engine::Find("Stage/Canvas/" + path);
}

std::vector<engine::GameObject*> ClassicSceneTest::Holders() {
    std::vector<engine::GameObject*> holders;
    if (const engine::GameObject* content = engine::Find("Stage/Canvas/Shop/Content")) {
        for (const auto& child : content->children()) {
            holders.push_back(child.get());
        }
    }
    return holders;
}

}  // namespace classictest
