#pragma once
// The Java side that the analytics bridges talk to, in a Java runtime of the test's own: the
// Android basics, the Ravo tracking SDK with Google Play services and its region helper, and
// the Tivra SDK.
#include "ads/analytics/RavoGameAnalyticsManager.h"
#include "platform/engine/Runtime.h"
#include "platform/java/FakeAndroid.h"
#include "platform/java/FakeJavaScope.h"
#include "platform/java/FakeTrackApiHelper.h"
#include "platform/sdk/FakeRavoTracking.h"
#include "platform/sdk/FakeTivraSdk.h"

namespace enginetest {

class AnalyticsStandIns {
  public:
    engine::java::FakeJavaScope scope;  // first: the others register into a fresh runtime
    engine::java::FakeAndroid android;
    engine::FakeRavoTracking tracking;
    engine::FakeTivraSdk tivra;
    // The tracking SDK's region helper that the native-ad start-up asks; US has no native ads.
    engine::java::FakeTrackApiHelper region{"US"};

    // The Ravo bridge, created now, with its advertising-id lookup ended (it runs frames).
    static RavoTivra::Analytics::RavoGameAnalyticsManager* StartRavo(engine::Runtime& runtime);
};

}  // namespace enginetest
