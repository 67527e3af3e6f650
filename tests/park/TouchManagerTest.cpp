// The park's shared movement lock.
#include "park/TouchManager.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace {

class TouchManagerTest : public enginetest::EngineTest {};

TEST_F(TouchManagerTest, StartsFreeAndEveryEnablingFreesTheAvatarAgain) {
    TouchManager* touch = TouchManager::Instance();
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->playerCanMove);
    touch->playerCanMove = false;  // a guide locks the avatar
    // Disabling leaves the lock as it stands; the enable that follows clears it.
    touch->setEnabled(false);
    EXPECT_FALSE(touch->playerCanMove);
    touch->setEnabled(true);
    EXPECT_TRUE(touch->playerCanMove);
    EXPECT_EQ(TouchManager::Instance(), touch);
}

TEST_F(TouchManagerTest, TheSceneCopyIsTheOneFound) {
    engine::GameObject* go = Make("TouchManager");
    auto* placed = go->AddComponent<TouchManager>();
    // Earlier, with nothing placed by the test, Instance() still gave an object. With a component
    // placed in the scene, that very component must be returned.
    EXPECT_EQ(TouchManager::Instance(), placed);
}

}  // namespace
