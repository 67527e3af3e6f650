// The module's singleton lookup: a component whose Awake asks for its own instance (inside the
// lookup that creates it) gets itself, once, instead of locking the lookup out.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "cross_promotion/core/CP_MonoSingleton.h"
#include "tests/support/EngineTest.h"

namespace {

class SelfAskingModule : public CrossPromotion::Core::CP_MonoSingleton<SelfAskingModule> {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.SelfAskingModule";
    SelfAskingModule* seenInAwake = nullptr;
    SelfAskingModule* existingInAwake = nullptr;
    void Awake() override {
        seenInAwake = Instance();
        existingInAwake = Existing();
    }
};

class CP_MonoSingletonTest : public enginetest::EngineTest {};

TEST_F(CP_MonoSingletonTest, AnAwakeThatAsksForItsOwnInstanceGetsItself) {
    // A lookup that locks itself out never returns: stop with a message instead of hanging
    // until the test runner's time-out.
    std::atomic<bool> done{false};
    std::jthread watchdog([&done] {
        for (int i = 0; i < 1000 && !done.load(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!done.load()) {
            std::fputs("CP_MonoSingleton::Instance() deadlocked inside its own Awake\n", stderr);
            std::abort();
        }
    });
    SelfAskingModule* instance = SelfAskingModule::Instance();
    done.store(true);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->seenInAwake, instance);
    EXPECT_EQ(instance->existingInAwake, instance);
    EXPECT_EQ(SelfAskingModule::Instance(), instance);
    int holders = 0;
    runtime->ForEachRoot([&](engine::GameObject& go) {
        holders += go.name() == "(singleton) CrossPromotion.SelfAskingModule" ? 1 : 0;
    });
    EXPECT_EQ(holders, 1);
}

}  // namespace
