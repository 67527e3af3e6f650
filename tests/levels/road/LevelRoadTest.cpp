/*
 * Builds small road scenes in code, without loading a level, and clears the shared state that
 * would outlive a test. The constructor registers the game types and resets that state, and the
 * destructor resets it again, so a test starts clean whatever ran before it. Balls and level roots
 * are assembled while inactive and switched on last, so their components wake with their fields
 * set. The other builders work on active objects, and what they set after adding a component
 * arrives once it is already attached.
 */
#include "tests/levels/road/LevelRoadTest.h"

#include "ads/BaseAdsManager.h"
#include "core/AudioManager.h"
#include "core/MyEventCenter.h"
#include "core/SFXManager.h"
#include "core/VibratorManager.h"
#include "cross_promotion/core/AdBridge.h"
#include "cross_promotion/network/HttpHandler.h"
#include "levels/BallsCountLevelManager.h"
#include "levels/CameraController.h"
#include "levels/LevelBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/EventAnalyticsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/support/GameTypes.h"

namespace leveltest {

LevelRoadTest::LevelRoadTest() {
    enginetest::RegisterGameTypes();
    ResetShared();
}

LevelRoadTest::~LevelRoadTest() {
    ResetShared();
}

// The objects of a test go away with its world, but singletons and static fields do not: ball
// counts, event listeners or recorded SDK events would otherwise leak into the next test's checks.
// A new static that a road test touches belongs in this list.
void LevelRoadTest::ResetShared() {
    BallsCountLevelManager::ResetForTests();
    MyEventCenter::ResetForTests();
    BaseAdsManager::ResetForTests();
    VibratorManager::ResetForTests();
    // Sound is off by default, so a test that wants to hear effects has to switch it on after the
    // fixture is constructed.
    AudioManager::_soundOn = false;
    CrossPromotion::Network::HttpHandler::ResetForTests();
    CrossPromotion::AdBridge::ResetForTests();
    engine::GameAnalyticsSdk::Instance().Reset();
    engine::SocialSdk::Instance().Reset();
    engine::EventAnalyticsSdk::Instance().Reset();
}

engine::GameObject* LevelRoadTest::MakeBall(engine::Vector2 position, bool active,
                                            engine::GameObject* parent, bool hangInTheAir) {
    engine::GameObject* ball = Make(active ? "Ball" : "SleepingBall");
    ball->SetActive(false);  // fields first, then the ball wakes as a template copy would
    ball->setTag("Ball");
    if (parent) {
        ball->SetParent(parent, false);
    }
    // Set after parenting, so the given position is a world position even under a parent that has
    // been moved.
    ball->transform().setPosition({position.x, position.y, 0.0f});
    ball->AddComponent<engine::Rigidbody2D>();
    ball->AddComponent<engine::CircleCollider2D>();
    ball->AddComponent<engine::MeshFilter>();
    // Each ball gets a material of its own, so recolouring one when it wakes cannot change the
    // look of another.
    ball->AddComponent<engine::MeshRenderer>()->setSharedMaterial(
        std::make_shared<engine::Material>());
    Ball* b = ball->AddComponent<Ball>();
    b->isPreactive = active;
    b->isHangInTheAir = hangInTheAir;
    // With a single entry in the list, a colour picked from it can only be red, which a test can
    // tell apart from the grey of a sleeper.
    b->activeColors.colors = {engine::Color{1.0f, 0.0f, 0.0f, 1.0f}};
    b->inactiveColor = engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
    ball->SetActive(true);
    return ball;
}

engine::GameObject* LevelRoadTest::MakeSoundPlayer(int clips) {
    engine::GameObject* sfx = Make("SFX");
    sfx->AddComponent<engine::AudioSource>();
    auto* player = sfx->AddComponent<SFXManager>();
    for (int i = 0; i < clips; ++i) {
        // Clips are named after their index, c0, c1 and so on, so a test can tell from the name
        // which entry of the list was used.
        player->clip_list.push_back(
            std::make_shared<engine::AudioClip>("c" + std::to_string(i), 0.5f));
    }
    return sfx;
}

engine::GameObject* LevelRoadTest::MakeBox(engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* box = Make("Box");
    box->transform().setPosition({position.x, position.y, 0.0f});
    box->AddComponent<engine::BoxCollider2D>()->setSize(size);
    return box;
}

engine::GameObject* LevelRoadTest::MakeLevelRoot(bool isGemLevel) {
    engine::GameObject* root = Make("Level");
    root->SetActive(false);
    // The level's kind is set before the root is activated, so LevelBehaviour wakes already
    // knowing whether it is a bonus level.
    root->AddComponent<LevelBehaviour>()->isGemLevel = isGemLevel;
    root->SetActive(true);
    return root;
}

engine::GameObject* LevelRoadTest::MakeCamera(engine::Vector3 position, float offset) {
    engine::GameObject* camera = Make("Main Camera");
    camera->setTag("MainCamera");
    // The camera is active from the start, so it is put in place before the controller is added.
    // The offset follows right after, before a frame can run with another value.
    camera->transform().setPosition(position);
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<CameraController>()->offset = offset;
    return camera;
}

}  // namespace leveltest
