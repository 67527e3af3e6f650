#pragma once
// STAND-IN until the cross-promotion server client is built (it replaces this file and its
// .cpp). It offers the one call the running level makes, the won-level report, and counts the
// reports instead of sending them. The real client is the module's component singleton; so is
// this one.
#include <string_view>

#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace CrossPromotion::Network {

class HttpHandler : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.Network.HttpHandler";

    // The live client, or a new one; none while the engine shuts down.
    static HttpHandler* Instance();

    // Reports a won level; the game does not wait for the answer.
    engine::Task<bool> ReportLevel();

    // Reports asked for since the last reset (stand-in only).
    static int reportLevelCount();
    static void ResetForTests();

    void Awake() override;
};

}  // namespace CrossPromotion::Network
