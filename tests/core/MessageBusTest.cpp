/*
 * Checks the message bus together with its logging. SimpleSendBox queues letters, each with a key
 * and values, in a separate channel for each list of value types; SimpleMailManager::Update then
 * hands them to the handler that SimpleMail holds under that key. Pushing is allowed from any
 * thread, but delivery happens in the pump on the main thread. The channels are shared instances
 * and the handlers capture locals by reference, so the tests remove their handlers before those
 * locals go away.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/JvqLog.h"
#include "core/LogManager.h"
#include "core/SimpleMail.h"
#include "core/SimpleMailManager.h"
#include "core/SimpleSendBox.h"
#include "platform/engine/LogCapture.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::LogLevel;

class MessageBusTest : public enginetest::EngineTest {
  protected:
    engine::LogCapture capture;
    // Connects the JvqLog functions to the engine log. Without it they may be silent, and the
    // checks on captured lines would find nothing.
    void SetUp() override { BaseSpace::LogManager::Instance().Init(); }
    void Pump() { SimpleMailManager::Instance().Update(); }
};

TEST_F(MessageBusTest, LettersFromAWorkerArriveInPushOrderOnTheMainThreadAtThePump) {
    std::vector<int> seen;
    bool onMain = true;
    SimpleMail<int>::Instance().Register("order", [&](int v) {
        seen.push_back(v);
        onMain = onMain && runtime->IsMainThread();
    });
    std::thread worker([] {
        for (int i = 0; i < 3; ++i) {
            SimpleSendBox<int>::Instance().Push({"order", i});
        }
    });
    // After the join all three letters are queued, so an empty list proves that Push itself
    // delivers nothing.
    worker.join();
    EXPECT_TRUE(seen.empty()) << "nothing is delivered before the pump";
    Pump();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onMain);
    SimpleMail<int>::Instance().Remove("order");
}

TEST_F(MessageBusTest, LettersPushedWhileFramesRunArriveOnceEachInPushOrder) {
    // The pump as the game runs it: once per frame, from a late update.
    struct Pumper : engine::Component {
        void LateUpdate() override { SimpleMailManager::Instance().Update(); }
    };
    Make("pump")->AddComponent<Pumper>();
    constexpr int kLetters = 500;
    std::vector<int> seen;
    bool onMain = true;
    // The handler fills the vector without a lock, which is sound only because it runs on the
    // thread that also reads it.
    SimpleMail<int>::Instance().Register("overlap", [&](int v) {
        seen.push_back(v);
        onMain = onMain && runtime->IsMainThread();
    });
    // A jthread joins when it is destroyed, so an exception in the test body would not terminate
    // the program as it would with a joinable std::thread.
    std::jthread worker([] {
        for (int i = 0; i < kLetters; ++i) {
            SimpleSendBox<int>::Instance().Push({"overlap", i});
            // Giving way after every 16th letter lets frames run between pushes, so that pushing
            // and delivery really overlap.
            if (i % 16 == 0) {
                std::this_thread::yield();
            }
        }
    });
    EXPECT_TRUE(runtime->PumpUntil([&] { return seen.size() == kLetters; }, 20.0f));
    worker.join();
    // A letter delivered twice could still arrive here, and would make the size exceed 500.
    Frames(1);
    // The loop below indexes up to kLetters - 1, so a wrong size has to end the test first.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kLetters));
    for (int i = 0; i < kLetters; ++i) {
        EXPECT_EQ(seen[i], i);
    }
    EXPECT_TRUE(onMain);
    SimpleMail<int>::Instance().Remove("overlap");
}

TEST_F(MessageBusTest, MissingHandlersPerChannelShape) {
    // one value: logged through the ad-kit logger and dropped; the pump goes on
    int delivered = 0;
    SimpleMail<int>::Instance().Register("after", [&](int) { ++delivered; });
    // The letter without a handler goes first. Delivery of the second one then shows that the pump
    // carried on past it.
    SimpleSendBox<int>::Instance().Push({"nobody", 1});
    SimpleSendBox<int>::Instance().Push({"after", 2});
    Pump();
    EXPECT_TRUE(capture.hasLine(LogLevel::Error, "JvqLogError:not have this key:nobody"));
    EXPECT_EQ(delivered, 1);
    SimpleMail<int>::Instance().Remove("after");

    // three values: an info line, dropped, later letters still delivered
    int three = 0;
    SimpleMail<std::string, int, bool>::Instance().Register(
        "three", [&](std::string, int, bool) { ++three; });
    SimpleSendBox<std::string, int, bool>::Instance().Push({"ghost", "a", 1, true});
    SimpleSendBox<std::string, int, bool>::Instance().Push({"three", "b", 2, false});
    Pump();
    EXPECT_TRUE(capture.hasLine(LogLevel::Info, "Registered is Null   ghost"));
    EXPECT_EQ(three, 1);
    SimpleMail<std::string, int, bool>::Instance().Remove("three");

    // no value and two values: the error leaves the pump; the rest come next time
    int none = 0;
    SimpleMail<>::Instance().Register("later", [&] { ++none; });
    SimpleSendBox<>::Instance().Push({"missing"});
    SimpleSendBox<>::Instance().Push({"later"});
    // The exception ends the pump at the first letter, so "later" stays in the queue behind it.
    EXPECT_THROW(Pump(), MissingKeyError);
    EXPECT_TRUE(capture.hasLine(LogLevel::Info, "id:missing"));
    EXPECT_EQ(none, 0);
    // This pump doesn't throw, so the failed letter had already left the queue. Otherwise it would
    // block the channel for good.
    Pump();
    EXPECT_EQ(none, 1);
    SimpleMail<>::Instance().Remove("later");
    SimpleSendBox<int, int>::Instance().Push({"missing2", 1, 2});
    // The channel for two values throws as well, unlike those for one and three values above.
    EXPECT_THROW(Pump(), MissingKeyError);
}

TEST_F(MessageBusTest, ASecondRegisterKeepsTheFirstHandler) {
    int first = 0, second = 0;
    auto& two = SimpleMail<int, int>::Instance();
    two.Register("dup2", [&](int, int) { ++first; });
    two.Register("dup2", [&](int, int) { ++second; });
    // On this channel success is logged at error level too, so an error line alone does not mean
    // that registering failed.
    EXPECT_TRUE(capture.hasLine(LogLevel::Error, "JvqLogError:Regiseter succes:dup2"));
    EXPECT_TRUE(capture.hasLine(LogLevel::Error, "JvqLogError:Regiseter Failed:dup2"));
    SimpleSendBox<int, int>::Instance().Push({"dup2", 1, 2});
    Pump();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    two.Remove("dup2");

    auto& three = SimpleMail<int, int, int>::Instance();
    // Empty handlers are enough here: no letter is pushed to this key, and only the log lines are
    // checked.
    three.Register("dup3", {});
    three.Register("dup3", {});
    // The info line spells out the value types of the handler, and the text has to match to the
    // letter.
    EXPECT_TRUE(capture.hasLine(LogLevel::Info,
                                "register ID: dup3     register action:Action<int, int, int>"));
    EXPECT_TRUE(capture.hasLine(LogLevel::Error, "JvqLogError:Regiseter Failed:dup3"));
    three.Remove("dup3");
}

TEST_F(MessageBusTest, AHandlerPushingToItsOwnChannelIsServedInTheSamePump) {
    std::vector<std::string> seen;
    SimpleMail<std::string>::Instance().Register("echo", [&](std::string v) {
        seen.push_back(v);
        // Only "ping" is answered. Without this test "pong" would be answered as well, and the
        // exchange would not end.
        if (v == "ping") {
            SimpleSendBox<std::string>::Instance().Push({"echo", "pong"});
        }
    });
    SimpleSendBox<std::string>::Instance().Push({"echo", "ping"});
    Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"ping", "pong"}));
    SimpleMail<std::string>::Instance().Remove("echo");
}

TEST_F(MessageBusTest, AHandlerOfADestroyedObjectIsSkipped) {
    struct Owner : engine::Component {};
    engine::GameObject* go = Make("owner");
    int calls = 0;
    // Owned ties the handler to the component. Once its object is destroyed the letter is dropped
    // without a call, so the handler can't run for a dead owner.
    SimpleMail<double>::Instance().Register(
        "owned",
        SimpleMail<double>::Handler::Owned(*go->AddComponent<Owner>(), [&](double) { ++calls; }));
    engine::DestroyImmediate(*go);
    SimpleSendBox<double>::Instance().Push({"owned", 1.0});
    Pump();
    EXPECT_EQ(calls, 0);
    SimpleMail<double>::Instance().Remove("owned");
}

TEST(LoggerTest, SilentBeforeInitPrefixedAfter) {
    engine::LogCapture capture;
    const auto saved = BaseSpace::JvqLog::jvqLogError;
    // The error hook is static and an earlier test may have set it. Clearing it brings back the
    // silent state before Init.
    BaseSpace::JvqLog::jvqLogError = nullptr;
    BaseSpace::JvqLog::LogError("before");
    EXPECT_EQ(capture.count(), 0u);
    BaseSpace::LogManager::Instance().Init();
    // Init may run more than once, as it does from SetUp in every test of the fixture. Logging has
    // to keep working with the same prefixes.
    BaseSpace::LogManager::Instance().Init();
    BaseSpace::JvqLog::Log("a");
    BaseSpace::JvqLog::LogWaring("b");
    BaseSpace::JvqLog::LogError("c");
    EXPECT_TRUE(capture.hasLine(LogLevel::Info, "JvqLog:a"));
    EXPECT_TRUE(capture.hasLine(LogLevel::Warning, "JvqLogWaring:b"));
    EXPECT_TRUE(capture.hasLine(LogLevel::Error, "JvqLogError:c"));
    EXPECT_FALSE(capture.contains("before"));
    (void)saved;
}

}  // namespace
