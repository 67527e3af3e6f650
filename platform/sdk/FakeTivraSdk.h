#pragma once
// The Tivra SDK initialiser (com.teskaro.tivrainit.TivraSDKInit) on the fake Java side: its
// static account fields, its region and initialisation calls, and the message it builds field
// by field and posts. Calls are logged by the Java runtime like any other; the key and secret
// fields are logged as <secret>. Tests read the posted messages here, and make any member fail
// with FakeJavaRuntime::ThrowOnce/ThrowAlways on kClass.
//
// Register it inside a FakeJavaScope (after FakeAndroid, whose application object it takes).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/java/FakeJavaRuntime.h"

namespace engine {

namespace detail {
struct TivraState;
}

class FakeTivraSdk {
  public:
    static constexpr const char* kClass = "com.teskaro.tivrainit.TivraSDKInit";

    // One posted message: its ids and its fields in the order they were set, each value as a
    // Java literal ("\"phone\"", "95L", "1700000000").
    struct Message {
        std::string id;
        std::string subId;
        std::vector<std::pair<std::string, std::string>> fields;
    };

    explicit FakeTivraSdk(java::FakeJavaRuntime& runtime = java::FakeJavaRuntime::Instance());

    std::vector<Message> Posted() const;
    // Messages completed without being posted, or started while another was open, are kept
    // out of Posted; this counts CompleteMsg calls.
    int completedCount() const;
    bool initialized() const;
    bool regionSet() const;

  private:
    java::FakeJavaRuntime* runtime_;
    std::shared_ptr<detail::TivraState> state_;
};

}  // namespace engine
