/*
 * Covers the way back from Java: a JavaProxy stands for a Java callback interface, and InvokeProxy
 * plays the Java side calling it. A call goes to the handler registered with On under its name and
 * argument types, or to an overridden Invoke. The fixture scripts a small Java class that stores
 * the proxy it is handed, and tests fetch it again through Held. Callbacks run on the thread that
 * invokes them, so whatever handlers share needs its own lock.
 */
#include "platform/java/JavaProxy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/java/FakeJavaScope.h"
#include "platform/java/JavaClass.h"

namespace engine::java {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kAdsCallback = "com.quarlend.admob.overseasadsbridge.Interface.AdsCallback";

class JavaProxyTest : public ::testing::Test {
  protected:
    // A Java SDK that keeps the callback it is handed, as an ad unit's SetCallback does.
    void SetUp() override {
        java->DefineClass("Unit").Static("SetCallback", [this](std::shared_ptr<JavaProxy> proxy) {
            const std::lock_guard lock(mutex);
            held = std::move(proxy);
        });
    }
    // Hands out a copy, so the caller owns a share of the proxy during the callback and the mutex
    // is free again before the handler runs.
    std::shared_ptr<JavaProxy> Held() {
        const std::lock_guard lock(mutex);
        return held;
    }

    FakeJavaScope java;
    std::mutex mutex;
    std::shared_ptr<JavaProxy> held;
};

TEST_F(JavaProxyTest, HandlersRunByMethodNameWithTypedArguments) {
    auto callback = std::make_shared<JavaProxy>(kAdsCallback);
    std::vector<std::string> seen;
    callback->On("onAdLoaded", [&] { seen.push_back("loaded"); });
    // The lambda's parameters are the signature the Java call must match, here an int and a
    // String.
    callback->On("onAdError", [&](std::int32_t code, const std::string& message) {
        seen.push_back(std::to_string(code) + " " + message);
    });
    JavaClass("Unit").CallStatic("SetCallback", callback);

    java->InvokeProxy(Held(), "onAdLoaded");
    java->InvokeProxy(Held(), "onAdError", std::int32_t{3}, "no fill");
    EXPECT_THAT(seen, ElementsAre("loaded", "3 no fill"));
    // The log covers both directions, the call into Java and the callbacks out of it, in the order
    // they happened.
    EXPECT_THAT(java->CallTexts(),
                ElementsAre("Unit.SetCallback(" + callback->ToString() + ")",
                            callback->ToString() + ".onAdLoaded()",
                            callback->ToString() + ".onAdError(3, \"no fill\")"));
}

TEST_F(JavaProxyTest, AMethodWithoutAFittingHandlerRaisesJavaError) {
    const auto callback = std::make_shared<JavaProxy>(kAdsCallback);
    callback->On("onAdError", [](std::int32_t, const std::string&) {});
    try {
        // The number 3 would fit an int, but a Java long is not narrowed, so the handler is passed
        // over and the message names the types offered.
        java->InvokeProxy(callback, "onAdError", std::int64_t{3}, "x");
        FAIL() << "a long reached an int handler";
    } catch (const JavaError& error) {
        EXPECT_THAT(error.what(), HasSubstr("onAdError(long, java.lang.String)"));
    }
    EXPECT_THROW(java->InvokeProxy(callback, "onAdClose"), JavaError);
    // A null proxy raises the same error as a missing handler instead of crashing.
    EXPECT_THROW(java->InvokeProxy(nullptr, "onAdClose"), JavaError);
}

TEST_F(JavaProxyTest, ASubclassAnswersThroughInvoke) {
    struct InitCallback : JavaProxy {
        InitCallback()
            : JavaProxy("com.quarlend.admob.overseasadsbridge.Interface.SdkInitCallBack") {}
        // The override receives calls by name without any On, so neither method invoked below is
        // registered. Returning an empty JavaValue answers with Java's null.
        JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
            calls.push_back(method + "/" + std::to_string(args.size()));
            return JavaValue();
        }
        std::vector<std::string> calls;
    };
    const auto callback = std::make_shared<InitCallback>();
    // The null object still counts as an argument, hence the 2 in the expected text.
    java->InvokeProxy(callback, "onChannelInitComplete", std::int32_t{1}, JavaObject());
    java->InvokeProxy(callback, "onInitComplete");
    EXPECT_THAT(callback->calls, ElementsAre("onChannelInitComplete/2", "onInitComplete/0"));
}

TEST_F(JavaProxyTest, TheJavaSideKeepsAProxyAliveWhileItHoldsIt) {
    // Lives outside the block below because the handler writes to it after the local proxy pointer
    // is gone. By then the share kept by the scripted class is what holds the proxy.
    bool loaded = false;
    {
        auto callback = std::make_shared<JavaProxy>(kAdsCallback);
        callback->On("onAdLoaded", [&] { loaded = true; });
        JavaClass("Unit").CallStatic("SetCallback", callback);
    }
    java->InvokeProxy(Held(), "onAdLoaded");
    EXPECT_TRUE(loaded);
}

TEST_F(JavaProxyTest, CallbacksArriveFromManyThreadsAtOnce) {
    auto callback = std::make_shared<JavaProxy>(kAdsCallback);
    // Handlers run on eight threads at once and a std::map does not allow concurrent writes.
    std::mutex countMutex;
    std::map<std::thread::id, int> perThread;
    callback->On("onAdExpose", [&] {
        const std::lock_guard lock(countMutex);
        ++perThread[std::this_thread::get_id()];
    });
    JavaClass("Unit").CallStatic("SetCallback", callback);

    constexpr int kThreads = 8;
    constexpr int kEach = 250;
    // Holds the threads back until all have been created, so that their callbacks overlap with
    // each other and with the On calls below.
    std::atomic<bool> go{false};
    {
        // The jthreads join when this block ends, so the counts can then be read without the lock.
        // None is joined earlier, which keeps the eight thread ids distinct.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                while (!go) {
                    std::this_thread::yield();
                }
                for (int i = 0; i < kEach; ++i) {
                    java->InvokeProxy(Held(), "onAdExpose");
                }
            });
        }
        // Handlers may still be added while callbacks arrive.
        go = true;
        for (int i = 0; i < 100; ++i) {
            // These names differ from onAdExpose, so the handler being counted stays as it is.
            callback->On("onAdClick" + std::to_string(i), [] {});
        }
    }
    int total = 0;
    for (const auto& [thread, count] : perThread) {
        EXPECT_NE(thread, std::this_thread::get_id());
        EXPECT_EQ(count, kEach);
        total += count;
    }
    EXPECT_EQ(total, kThreads * kEach);
    // One SetCallback plus 8 times 250 callbacks makes 2001 entries.
    EXPECT_EQ(java->Calls().size(), static_cast<std::size_t>(1 + kThreads * kEach));
}

TEST_F(JavaProxyTest, AHandlerMayAddHandlersToItsOwnProxy) {
    auto callback = std::make_shared<JavaProxy>(kAdsCallback);
    bool second = false;
    callback->On("onAdLoaded",
                 [&, raw = callback.get()] { raw->On("onAdExpose", [&] { second = true; }); });
    java->InvokeProxy(callback, "onAdLoaded");
    java->InvokeProxy(callback, "onAdExpose");
    EXPECT_TRUE(second);
}

}  // namespace
}  // namespace engine::java
