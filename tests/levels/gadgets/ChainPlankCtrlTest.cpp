// Chained planks appear a tenth of a second after their chain, and a missing plank is harmless.
#include "levels/gadgets/ChainPlankCtrl.h"

#include <gtest/gtest.h>

#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using ChainPlankCtrlTest = LevelRoadTest;

TEST_F(ChainPlankCtrlTest, ThePlankAppearsShortlyAfterTheChain) {
    GameObject* plank = Make("Plank");
    plank->SetActive(false);
    GameObject* chain = Make("Chain");
    chain->SetActive(false);
    chain->AddComponent<ChainPlankCtrl>()->plank = plank;
    GameObject* bare = Make("BareChain");
    bare->AddComponent<ChainPlankCtrl>();  // no plank set
    chain->SetActive(true);
    Seconds(0.05f);
    EXPECT_FALSE(plank->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(plank->activeSelf());
}

}  // namespace
}  // namespace leveltest
