/*
 * Checks the event centre, which keeps a chain of listeners for each event type and calls them in
 * order on a broadcast. The first listener fixes the signature for its event; a later add, remove
 * or broadcast with another one throws and leaves the chain alone. The chains are static and
 * outlive a test, so the fixture clears them at the end. The Ear component records what reached
 * it, and most checks read that list.
 */
#include "core/MyEventCenter.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace {

// One method for each signature in use: no value, a bool and a string. What is heard shows which
// method ran and with what value.
struct Ear : engine::Component {
    std::vector<std::string> heard;
    void OnSkin() { heard.push_back("skin"); }
    void OnClose(bool closed) { heard.push_back(closed ? "closed" : "open"); }
    void OnName(std::string name) { heard.push_back(name); }
};

class MyEventCenterTest : public enginetest::EngineTest {
  protected:
    Ear* ear = Make("ear")->AddComponent<Ear>();
    // Clears the static chains while the runtime and the components they are bound to still exist.
    // Listeners left behind would carry over into the next test.
    void TearDown() override {
        MyEventCenter::ResetForTests();
        EngineTest::TearDown();
    }
    // Returns the message of the exception, or an empty text when none is thrown, so a missing
    // error shows up as a plain mismatch.
    static std::string ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(MyEventCenterTest, BroadcastWithoutListenersIsSilent) {
    EXPECT_NO_THROW(MyEventCenter::Broadcast(MyEventType::ClosePlayground));
}

TEST_F(MyEventCenterTest, ListenersRunInOrderOncePerAdditionAndRemoveTheLastOccurrence) {
    MyEventCenter::AddListener(MyEventType::ChangeBallSkin, ear, &Ear::OnSkin);
    MyEventCenter::AddListener(MyEventType::ChangeBallSkin, ear, &Ear::OnSkin);
    MyEventCenter::Broadcast(MyEventType::ChangeBallSkin);
    // Added twice, so called twice. After one removal the next broadcast adds a single call, which
    // makes 3.
    EXPECT_EQ(ear->heard.size(), 2u);
    MyEventCenter::RemoveListener(MyEventType::ChangeBallSkin, ear, &Ear::OnSkin);
    MyEventCenter::Broadcast(MyEventType::ChangeBallSkin);
    EXPECT_EQ(ear->heard.size(), 3u);
    MyEventCenter::RemoveListener(MyEventType::ChangeBallSkin, ear, &Ear::OnSkin);
    // Removing the last listener drops the whole entry. After that another removal is an error,
    // while a broadcast is simply silent.
    EXPECT_FALSE(MyEventCenter::HasEntry(MyEventType::ChangeBallSkin));
    EXPECT_EQ(ErrorOf([&] {
                  MyEventCenter::RemoveListener(MyEventType::ChangeBallSkin, ear, &Ear::OnSkin);
              }),
              "移除监听错误：没有事件码ChangeBallSkin");
    EXPECT_NO_THROW(MyEventCenter::Broadcast(MyEventType::ChangeBallSkin));
}

TEST_F(MyEventCenterTest, MismatchedListenerTypesRaiseTheirMessagesAndChangeNothing) {
    // This listener fixes the event's type as CallBack<bool>. Each case below then uses a
    // different signature.
    MyEventCenter::AddListener(MyEventType::CloseImage, ear, &Ear::OnClose);
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // The messages for add and remove name the type held and the type offered, while the one for
    // broadcast names only the event. The texts are compared in full, so a change in wording
    // breaks this test.
    const std::vector<Case> cases = {
        {"add", [&] { MyEventCenter::AddListener(MyEventType::CloseImage, ear, &Ear::OnName); },
         "尝试为事件CloseImage添加不同类型的委托，当前事件所对应的委托是CallBack<bool>，"
         "要添加的委托类型为CallBack<string>"},
        {"remove",
         [&] { MyEventCenter::RemoveListener(MyEventType::CloseImage, ear, &Ear::OnSkin); },
         "移除监听错误：尝试为事件CloseImage移除不同类型的委托，当前委托类型为CallBack<bool>，"
         "要移除的委托类型为CallBack"},
        {"broadcast", [] { MyEventCenter::Broadcast<std::string>(MyEventType::CloseImage, "x"); },
         "广播事件错误：事件CloseImage对应委托具有不同的类型"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.call), c.message) << c.what;
    }
    // A failed call must not have replaced or removed the listener, nor reached it: only this
    // broadcast is heard.
    MyEventCenter::Broadcast(MyEventType::CloseImage, true);
    EXPECT_EQ(ear->heard, std::vector<std::string>{"closed"}) << "the bool listener stays";
}

TEST_F(MyEventCenterTest, TheChainCalledIsTheOneHeldWhenTheBroadcastBegan) {
    auto* other = Make("other")->AddComponent<Ear>();
    CallBack<> removeOther;
    removeOther = CallBack<>(
        [&] { MyEventCenter::RemoveListener(MyEventType::ResetPlayerSpeed, other, &Ear::OnSkin); });
    // The remover is added first, so other is taken off the chain before its turn comes. It is
    // still called once, because the broadcast works on the chain it started with.
    MyEventCenter::AddListener(MyEventType::ResetPlayerSpeed, removeOther);
    MyEventCenter::AddListener(MyEventType::ResetPlayerSpeed, other, &Ear::OnSkin);
    MyEventCenter::Broadcast(MyEventType::ResetPlayerSpeed);
    EXPECT_EQ(other->heard.size(), 1u) << "removed during the broadcast, still called this time";
    MyEventCenter::Broadcast(MyEventType::ResetPlayerSpeed);
    EXPECT_EQ(other->heard.size(), 1u);
}

TEST_F(MyEventCenterTest, AListenerErrorEndsTheBroadcastAndReachesTheSender) {
    // The throwing listener comes first, so ear would be called only if the broadcast went on
    // after the error.
    MyEventCenter::AddListener<std::string>(
        MyEventType::TouristAIGoOut,
        CallBack<std::string>([](std::string) { throw std::runtime_error("listener failed"); }));
    MyEventCenter::AddListener(MyEventType::TouristAIGoOut, ear, &Ear::OnName);
    EXPECT_THROW(MyEventCenter::Broadcast<std::string>(MyEventType::TouristAIGoOut, "Wheel"),
                 std::runtime_error);
    EXPECT_TRUE(ear->heard.empty());
}

TEST_F(MyEventCenterTest, AForgottenListenerOfADestroyedObjectIsSkipped) {
    engine::GameObject* go = Make("gone");
    auto* gone = go->AddComponent<Ear>();
    MyEventCenter::AddListener(MyEventType::ChangeBallTrail, gone, &Ear::OnSkin);
    MyEventCenter::AddListener(MyEventType::ChangeBallTrail, ear, &Ear::OnSkin);
    // The object goes away without removing its listener. The broadcast has to pass over that
    // entry and still reach ear, which was added after it.
    engine::DestroyImmediate(*go);
    MyEventCenter::Broadcast(MyEventType::ChangeBallTrail);
    EXPECT_EQ(ear->heard.size(), 1u);
}

}  // namespace
