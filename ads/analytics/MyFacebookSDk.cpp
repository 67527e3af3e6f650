/*
 * Starts the social SDK when the object awakes and reports the app as active on every return from
 * a pause. Both paths go through InitializeOrActivate.
 */
#include "ads/analytics/MyFacebookSDk.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/sdk/SocialSdk.h"

void MyFacebookSDk::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    InitializeOrActivate();
    // Reads the state right after the request, so an initialization that completes later is logged
    // here as not installed.
    engine::Debug::Log(engine::SocialSdk::Instance().IsInitialized() ? "FB安装成功！"
                                                                     : "FB没有安装成功");
}

void MyFacebookSDk::OnApplicationPause(bool paused) {
    if (!paused) {
        InitializeOrActivate();
    }
}

// Static and free of component state, so FBTest can call it without an instance.
void MyFacebookSDk::InitializeOrActivate() {
    engine::SocialSdk& sdk = engine::SocialSdk::Instance();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The completion runs where the SDK calls it and touches nothing but the SDK.
    sdk.Init([] { engine::SocialSdk::Instance().ActivateApp(); });
}
