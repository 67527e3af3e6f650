#include "tests/park/ParkTest.h"

#include "ads/BaseAdsManager.h"
#include "core/CoreTypes.h"
#include "core/MyEventCenter.h"
#include "core/VibratorManager.h"
#include "levels/LevelTypes.h"
#include "park/ParkTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/EventAnalyticsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace parktest {

ParkTest::ParkTest() {
    RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterLevelTypes();
    RegisterParkTypes();
    ResetShared();
}

ParkTest::~ParkTest() {
    ResetShared();
}

void ParkTest::ResetShared() {
    MyEventCenter::ResetForTests();
    BaseAdsManager::ResetForTests();
    VibratorManager::ResetForTests();
    engine::GameAnalyticsSdk::Instance().Reset();
    engine::SocialSdk::Instance().Reset();
    engine::EventAnalyticsSdk::Instance().Reset();
}

engine::GameObject* ParkTest::MakePlayer(engine::Vector3 at) {
    engine::GameObject* player = Make("Player");
    player->setTag("Player");
    player->transform().setPosition(at);
    player->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    player->AddComponent<engine::BoxCollider>()->setSize({0.5f, 2.0f, 0.5f});
    return player;
}

void ParkTest::Walk(engine::GameObject* player, engine::Vector3 to) {
    player->transform().setPosition(to);
    Frames(2, 0.02f);
}

}  // namespace parktest
