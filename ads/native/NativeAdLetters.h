#pragma once
// The values that native-ad letters carry over the message bus, each with the name the bus
// logs it by.
#include <memory>
#include <string_view>

#include "platform/engine/Delegate.h"
#include "platform/render/Sprite.h"

namespace RavoAds {

// An action without arguments ("Action" in the bus's logs). Bind it to its owner so that a
// letter delivered after the owner is gone does nothing.
struct AdAction {
    static constexpr std::string_view kTypeName = "Action";
    engine::Delegate<void()> run;

    void operator()() const { run(); }
    explicit operator bool() const { return static_cast<bool>(run); }
};

// An ad's picture, or none.
struct AdPicture {
    static constexpr std::string_view kTypeName = "Sprite";
    std::shared_ptr<engine::Sprite> sprite;
};

}  // namespace RavoAds
