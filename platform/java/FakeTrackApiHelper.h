#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/java/FakeJavaRuntime.h"

namespace engine::java {

// The Ravo tracking SDK's region helper com.nuvex.lumox.track.TrackApiHelper: a static field
// INSTANCE whose getRegion() answers the player's region code.
class FakeTrackApiHelper {
  public:
    static constexpr const char* kClass = "com.nuvex.lumox.track.TrackApiHelper";

    explicit FakeTrackApiHelper(std::string region = "IN",
                                FakeJavaRuntime& runtime = FakeJavaRuntime::Instance());
    void SetRegion(std::optional<std::string> region) const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine::java
