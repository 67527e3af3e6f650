#include "platform/java/FakeAndroid.h"

#include <mutex>

#include "platform/java/CurrentActivity.h"

namespace engine::java {

// Answers that handlers read at call time. Both handlers and setters take the mutex, as they may
// run on different threads.
struct FakeAndroid::State {
    std::mutex mutex;
    bool vibratorPresent = true;
    std::string country = "US";
};

FakeAndroid::FakeAndroid(FakeJavaRuntime& runtime)
    : runtime_(&runtime), state_(std::make_shared<State>()) {
    // These three objects must exist before DefinePlayer, which copies them into a static field
    // and into handlers.
    activity_ = runtime.DefineClass(kActivityClass).NewObject();
    application_ = runtime.DefineClass(kApplicationClass).NewObject();
    vibrator_ = runtime.DefineClass(kVibratorClass).NewObject();
    DefinePlayer();
    DefineVibrator();
    DefineVibrationEffect();
    DefineLocale();
    runtime.DefineClass(kVersionClass).StaticField("SDK_INT", kDefaultSdkInt);
}

void FakeAndroid::DefinePlayer() const {
    runtime_->DefineClass(kPlayerClassName)
        .StaticField(kCurrentActivityField, JavaType::Object, activity_);
    // Copied into locals so that the handlers capture the objects and not `this`.
    const JavaObject vibrator = vibrator_;
    const JavaObject application = application_;
    runtime_->DefineClass(kActivityClass)
        .Method("getSystemService",
                [state = state_, vibrator](const std::string& name) {
                    const std::lock_guard lock(state->mutex);
                    // Asking for another service gives a null object, as does a vibrator set as
                    // absent.
                    return name == "vibrator" && state->vibratorPresent ? vibrator : JavaObject();
                })
        .Method("getApplication", [application] { return application; });
}

// The vibrate overloads differ only in their parameter types and do nothing. hasVibrator answers
// true whatever SetVibratorPresent says; that setter only changes what getSystemService returns.
void FakeAndroid::DefineVibrator() const {
    runtime_->DefineClass(kVibratorClass)
        .Method("vibrate", [](std::int64_t) {})
        .Method("vibrate", [](const std::vector<std::int64_t>&, std::int32_t) {})
        .Method("vibrate", [](const JavaObject&) {})
        .Method("cancel", [] {})
        .Method("hasVibrator", [] { return true; })
        .Method("hasAmplitudeControl", [] { return true; });
}

void FakeAndroid::DefineVibrationEffect() const {
    // This handle is captured by value in `made`, and `made` in each handler, so they keep working
    // after this method returns.
    FakeJavaClass effect = runtime_->DefineClass(kVibrationEffectClass);
    // An effect reads as the call that made it, so a test sees what reached vibrate().
    const auto made = [effect](const std::string& call, const JavaArgs& args) {
        std::string text = "VibrationEffect." + call + "(";
        for (std::size_t i = 0; i < args.size(); ++i) {
            // The separator goes before each argument except the first.
            text += (i ? ", " : "") + args[i].ToString();
        }
        return effect.NewObject(text + ")");
    };
    effect.StaticField("DEFAULT_AMPLITUDE", std::int32_t{-1})
        .Static("createOneShot",
                [made](std::int64_t ms, std::int32_t amplitude) {
                    return made("createOneShot", {ms, amplitude});
                })
        .Static("createWaveform",
                [made](const std::vector<std::int64_t>& timings,
                       const std::vector<std::int32_t>& amplitudes, std::int32_t repeat) {
                    return made("createWaveform", {timings, amplitudes, repeat});
                })
        .Static("createWaveform",
                [made](const std::vector<std::int64_t>& timings, std::int32_t repeat) {
                    return made("createWaveform", {timings, repeat});
                });
}

void FakeAndroid::DefineLocale() const {
    FakeJavaClass locale = runtime_->DefineClass(kLocaleClass);
    // Created once, so each getDefault call returns the same locale object.
    const JavaObject defaultLocale = locale.NewObject();
    locale.Static("getDefault", [defaultLocale] { return defaultLocale; })
        .Method("getCountry", [state = state_] {
            // The country is read on each call, so SetCountry also affects a locale obtained
            // earlier.
            const std::lock_guard lock(state->mutex);
            return state->country;
        });
}

// activity_ is kept while absent, so setting it present again brings back the same object.
void FakeAndroid::SetActivityPresent(bool present) const {
    runtime_->SetStaticValue(kPlayerClassName, kCurrentActivityField,
                             present ? JavaValue(activity_) : JavaValue());
}

// Affects later getSystemService calls; a vibrator object already handed out still answers.
void FakeAndroid::SetVibratorPresent(bool present) const {
    const std::lock_guard lock(state_->mutex);
    state_->vibratorPresent = present;
}

// The level lives in the runtime's static field and not in State, so the mutex here is not
// involved.
void FakeAndroid::SetSdkInt(std::int32_t level) const {
    runtime_->SetStaticValue(kVersionClass, "SDK_INT", level);
}

void FakeAndroid::SetCountry(std::string country) const {
    const std::lock_guard lock(state_->mutex);
    state_->country = std::move(country);
}

}  // namespace engine::java
