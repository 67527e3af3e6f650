// The module's singleton lookup: a component whose Awake asks for its own instance (inside the
// lookup that creates it) gets itself, once, instead of locking the lookup out.
#include <gtest/gtest.h>

#include "cross_promotion/core/CP_MonoSingleton.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Watchdog.h"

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
    SelfAskingModule* instance = testsupport::ReturnsWithin10s(
        "CP_MonoSingleton::Instance() deadlocked inside its own Awake",
        [] { return SelfAskingModule::Instance(); });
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
