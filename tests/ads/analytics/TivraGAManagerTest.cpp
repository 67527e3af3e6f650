/*
 * Checks that the manager starts the Tivra SDK through Java, posts one message at the start and
 * one at the quit, and sorts devices into categories. Start-up runs when Create() activates the
 * object, so the fixture installs the clock and the keys before that, and a scripted failure has
 * to be set before it too. Times in the messages come from the fake clock, which the tests move by
 * hand. Clock, settings and device information are shared by the process and are put back in the
 * destructor.
 */
#include "ads/analytics/TivraGAManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/DeploymentSettings.h"
#include "platform/engine/FakeWallClock.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/WallClock.h"
#include "platform/java/JavaCall.h"
#include "tests/support/AnalyticsStandIns.h"
#include "tests/support/EngineTest.h"

namespace {

using Assets::Scripts::Manager::TivraGAManager;
using Fields = std::vector<std::pair<std::string, std::string>>;
using engine::DeploymentSettings;
using ::testing::ElementsAre;

constexpr std::int64_t kStart = 1767225600;  // 2026-01-01 00:00:00 UTC
constexpr const char* kKey = "tivra-key-for-tests";
constexpr const char* kSecret = "tivra-secret-for-tests";

class TivraGAManagerTest : public enginetest::EngineTest {
  protected:
    TivraGAManagerTest() {
        // Install() hands back the clock it replaces, which is kept so that the destructor can
        // restore it for later tests.
        previousClock = engine::WallClock::Install(clock);
        DeploymentSettings::Set(std::string(DeploymentSettings::kTivraAppKey), kKey);
        DeploymentSettings::Set(std::string(DeploymentSettings::kTivraAppSecret), kSecret);
    }
    ~TivraGAManagerTest() override {
        engine::WallClock::Install(previousClock);
        DeploymentSettings::Reset();
        engine::SystemInfo::Reset();
    }

    // The object is inactive while appId is set, because start-up reads it on activation. The
    // default id does not fit in 32 bits, so a narrowing on the way to Java would show up in the
    // check of AppId.
    TivraGAManager* Create(std::int64_t appId = 9000000001) {
        engine::GameObject* object = Make("TivraGAManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<TivraGAManager>();
        manager->appId = appId;
        object->SetActive(true);
        return manager;
    }

    // The fake clock is constructed with milliseconds, hence the factor of 1000, while
    // SetUnixSeconds() takes seconds.
    std::shared_ptr<engine::FakeWallClock> clock =
        std::make_shared<engine::FakeWallClock>(kStart * 1000);
    std::shared_ptr<engine::WallClock> previousClock;
    engine::LogCapture log;
    enginetest::AnalyticsStandIns java;
};

TEST_F(TivraGAManagerTest, StartsTheSdkWithTheDeploymentKeysAndPostsTheStartMessage) {
    TivraGAManager* manager = Create();
    EXPECT_TRUE(manager->_isInit);
    EXPECT_EQ(TivraGAManager::Instance.get(), manager);
    EXPECT_EQ(manager->gameObject().scene(), &runtime->persistentScene());
    EXPECT_TRUE(java.tivra.initialized());
    EXPECT_TRUE(java.tivra.regionSet());
    const char* tivra = engine::FakeTivraSdk::kClass;
    // Read from the Java class itself, since the recorded calls show a placeholder instead of the
    // value.
    EXPECT_EQ(java.scope->StaticValue(tivra, "AppKey"), engine::java::JavaValue(kKey));
    EXPECT_EQ(java.scope->StaticValue(tivra, "AppSecret"), engine::java::JavaValue(kSecret));
    EXPECT_EQ(java.scope->StaticValue(tivra, "AppId"),
              engine::java::JavaValue(std::int64_t{9000000001}));
    EXPECT_EQ(java.scope->StaticValue(tivra, "appIn"),
              engine::java::JavaValue(java.android.Application()));

    const auto posted = java.tivra.Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, "10001");
    EXPECT_EQ(posted[0].subId, "101");
    // The values are compared as the texts handed to the SDK: strings carry their own quotes and
    // client_time is a bare number. Fields is a vector, so the order counts as well.
    EXPECT_EQ(posted[0].fields, (Fields{{"game_id", "\"\""},
                                        {"pack_name", "\"Vantoria 3D\""},
                                        {"gaid", "\"\""},
                                        {"device_category", "\"phone\""},
                                        {"enter_id", "\"\""},
                                        {"client_time", std::to_string(kStart)}}));
    EXPECT_EQ(java.tivra.completedCount(), 1);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "Tivra App Id: 9000000001"));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "Game Start Time: " + std::to_string(kStart)));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "Tivra GA Init Success!"));

    // The account's key and secret reach the SDK and nothing else.
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
    }
    for (const std::string& call : java.scope->CallTexts()) {
        EXPECT_EQ(call.find(kKey), std::string::npos) << call;
        EXPECT_EQ(call.find(kSecret), std::string::npos) << call;
    }
    // The assignment is recorded, only without its value. This shows that the searches above did
    // cover the call that carries the key.
    EXPECT_THAT(java.scope->CallTexts(),
                ::testing::Contains(std::string(tivra) + ".AppKey = <secret>"));
}

TEST_F(TivraGAManagerTest, TheQuitMessageCarriesTheTimeOnline) {
    Create();
    // The start was at kStart, so 95 seconds later the quit message has to report 95 seconds
    // online, written "95L", and kStart + 95 as its client time.
    clock->SetUnixSeconds(kStart + 95);
    runtime->SimulateQuit();
    const auto posted = java.tivra.Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].id, "60001");
    EXPECT_EQ(posted[1].subId, "601");
    EXPECT_EQ(posted[1].fields, (Fields{{"game_id", "\"\""},
                                        {"pack_name", "\"Vantoria 3D\""},
                                        {"gaid", "\"\""},
                                        {"device_category", "\"phone\""},
                                        {"uin", "\"\""},
                                        {"role_name", "\"\""},
                                        {"role_id", "\"\""},
                                        {"allonline_time", "95L"},
                                        {"client_time", std::to_string(kStart + 95)}}));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "========== Game Quit Tivra"));
}

TEST_F(TivraGAManagerTest, AFailingJavaCallEndsTheStartUpWhereItIs) {
    // Fails the SDK's own initialisation. The flag, the start message and the move to the
    // persistent scene all come after this call, so none of them happens.
    java.scope->ThrowOnce(engine::FakeTivraSdk::kClass, "InitTivraSDK",
                          "java.lang.IllegalStateException: no network");
    TivraGAManager* manager = Create();
    EXPECT_FALSE(manager->_isInit);
    EXPECT_TRUE(java.tivra.Posted().empty()) << "no start message";
    EXPECT_NE(manager->gameObject().scene(), &runtime->persistentScene()) << "not kept";
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no network"));

    clock->SetUnixSeconds(kStart + 10);
    runtime->SimulateQuit();
    ASSERT_EQ(java.tivra.Posted().size(), 1u) << "the quit message goes out regardless";
    // Index 0 here, not 1 as in the quit test, because no start message was posted before it.
    EXPECT_EQ(java.tivra.Posted()[0].id, "60001");
}

TEST_F(TivraGAManagerTest, ASecondManagerRemovesItself) {
    TivraGAManager* first = Create();
    engine::GameObject* later = Make("Later");
    // Added to an active object, so its start-up runs at once and finds the first manager. The
    // single message at the end shows that it posted no start message of its own.
    later->AddComponent<TivraGAManager>();
    const engine::Handle<engine::GameObject> laterObject(later);
    Frames(1);
    EXPECT_FALSE(laterObject);
    EXPECT_EQ(TivraGAManager::Instance.get(), first);
    EXPECT_EQ(java.tivra.Posted().size(), 1u);
}

// type and model are what the device reports, category is the text that goes into the messages as
// device_category.
struct DeviceCase {
    engine::DeviceType type;
    const char* model;
    const char* category;
};

// DeviceCategory() is static and needs no scene or Java, but the device information it reads is
// shared, so it is reset after each case.
class DeviceCategoryTest : public ::testing::TestWithParam<DeviceCase> {
  protected:
    ~DeviceCategoryTest() override { engine::SystemInfo::Reset(); }
};

TEST_P(DeviceCategoryTest, HandheldsArePhonesOrIPadTabletsAndEverythingElseIsAPc) {
    engine::SystemInfo::SetDeviceType(GetParam().type);
    engine::SystemInfo::SetDeviceModel(GetParam().model);
    EXPECT_EQ(TivraGAManager::DeviceCategory(), GetParam().category);
}

// The model counts only for handhelds, and only at its beginning: "iPad13,4" is a tablet while "my
// iPad" is a phone. A desktop with the model "iPad13,4" remains a pc, as do consoles and unknown
// types.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceCategoryTest,
    ::testing::Values(DeviceCase{engine::DeviceType::Handheld, "iPad13,4", "tablet"},
                      DeviceCase{engine::DeviceType::Handheld, "Pixel 8", "phone"},
                      DeviceCase{engine::DeviceType::Handheld, "my iPad", "phone"},
                      DeviceCase{engine::DeviceType::Desktop, "iPad13,4", "pc"},
                      DeviceCase{engine::DeviceType::Console, "Switch", "pc"},
                      DeviceCase{engine::DeviceType::Unknown, "", "pc"}));

}  // namespace
