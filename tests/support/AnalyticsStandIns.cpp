/*
 * Fetches the shared bridge and runs up to ten frames until it reports isInitialized, then returns
 * it whether or not it got there.
 */
#include "tests/support/AnalyticsStandIns.h"

namespace enginetest {

RavoTivra::Analytics::RavoGameAnalyticsManager* AnalyticsStandIns::StartRavo(
    engine::Runtime& runtime) {
    auto* ravo = RavoTivra::Analytics::RavoGameAnalyticsManager::Instance();
    for (int frame = 0; frame < 10 && ravo && !ravo->isInitialized; ++frame) {
        runtime.RunFrames(1);
    }
    return ravo;
}

}  // namespace enginetest
