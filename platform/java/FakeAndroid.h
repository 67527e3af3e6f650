#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/java/FakeJavaRuntime.h"
#include "platform/java/JavaObject.h"

namespace engine::java {

// The plain Android pieces most tests need, registered in the runtime:
// - the engine's player class with its current activity, whose getSystemService("vibrator")
//   gives the vibrator service and getApplication() the application object;
// - the vibrator: vibrate(long), vibrate(long[], int), vibrate(VibrationEffect), cancel(),
//   hasVibrator(), hasAmplitudeControl();
// - android.os.VibrationEffect: createOneShot(long, int), createWaveform(long[], int[], int) and
//   createWaveform(long[], int), each effect shown in logs as the call that made it;
// - android.os.Build$VERSION.SDK_INT (int);
// - java.util.Locale: getDefault(), and getCountry() on it.
// Everything is logged like any other call; the setters below change what the fakes answer.
class FakeAndroid {
  public:
    static constexpr const char* kActivityClass = "com.unity3d.player.UnityPlayerActivity";
    static constexpr const char* kApplicationClass = "android.app.Application";
    static constexpr const char* kVibratorClass = "android.os.Vibrator";
    static constexpr const char* kVibrationEffectClass = "android.os.VibrationEffect";
    static constexpr const char* kVersionClass = "android.os.Build$VERSION";
    static constexpr const char* kLocaleClass = "java.util.Locale";
    static constexpr std::int32_t kDefaultSdkInt = 33;

    explicit FakeAndroid(FakeJavaRuntime& runtime = FakeJavaRuntime::Instance());

    JavaObject Activity() const { return activity_; }
    JavaObject Application() const { return application_; }
    JavaObject Vibrator() const { return vibrator_; }

    // Without an activity the player's current activity reads as null.
    void SetActivityPresent(bool present) const;
    // Without a vibrator getSystemService("vibrator") answers null.
    void SetVibratorPresent(bool present) const;
    void SetSdkInt(std::int32_t level) const;
    void SetCountry(std::string country) const;

  private:
    struct State;

    void DefinePlayer() const;
    void DefineVibrator() const;
    void DefineVibrationEffect() const;
    void DefineLocale() const;

    FakeJavaRuntime* runtime_;
    std::shared_ptr<State> state_;  // shared with the handlers, which may outlive this object
    JavaObject activity_;
    JavaObject application_;
    JavaObject vibrator_;
};

}  // namespace engine::java
