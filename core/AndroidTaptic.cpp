/*
 * Plays haptic patterns through Android's vibrator service by way of Java calls. Haptic maps the
 * type to a single pulse in OneShot or a pattern in Waveform, and both get the vibrator and check
 * the API level before they build an effect object and hand it to the service. The vibrator, the
 * API level and the effect class check are looked up on first use and kept in one file-wide cache,
 * failures included, until ResetForTests clears it.
 */
#include "core/AndroidTaptic.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Strings.h"
#include "platform/engine/SystemInfo.h"
#include "platform/java/CurrentActivity.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaError.h"
#include "platform/java/MissingObjectError.h"

namespace {
using engine::java::JavaClass;
using engine::java::JavaObject;

constexpr const char* kEffectClass = "android.os.VibrationEffect";

// Timings in ms alternate off and on, starting with an off period of 0.
const std::vector<std::int64_t> kSuccessTimings = {0, 20, 20, 80};
// Pairs with the timings by index, so both lists need the same length: 20 ms at 40, a 20 ms gap,
// then 80 ms at 255.
const std::vector<std::int32_t> kSuccessAmplitudes = {0, 40, 0, 255};
const std::vector<std::int64_t> kWarningTimings = {0, 80, 20, 40};
const std::vector<std::int32_t> kWarningAmplitudes = {0, 255, 0, 120};
const std::vector<std::int64_t> kFailureTimings = {0, 40, 20, 40, 20, 80, 20, 20};
const std::vector<std::int32_t> kFailureAmplitudes = {0, 120, 0, 120, 0, 255, 0, 40};

struct Cache {
    int sdkVersion = -1;
    // Tells a lookup that found nothing from one not yet made, which an empty vibrator alone could
    // not.
    bool vibratorLooked = false;
    std::optional<JavaObject> vibrator;
    std::optional<bool> effectClass;
};
Cache cache;
}  // namespace

void AndroidTaptic::ResetForTests() {
    cache = Cache{};
}

int AndroidTaptic::SdkVersion() {
    if (cache.sdkVersion < 0) {
        const std::string& os = engine::SystemInfo::operatingSystem();
        const auto dash = os.find('-');
        // Without a dash the level stays 0, which is cached like a parsed one and selects the
        // plain vibration calls.
        int level = 0;
        if (dash != std::string::npos) {
            engine::Strings::TryParseInt(os.substr(dash + 1, 3), level);
        }
        cache.sdkVersion = level;
    }
    return cache.sdkVersion;
}

std::optional<JavaObject> AndroidTaptic::Vibrator() {
    if (!cache.vibratorLooked) {
        // Set before the attempt, so a lookup that throws or yields null is not repeated on the
        // next haptic.
        cache.vibratorLooked = true;
        try {
            const JavaObject activity = engine::java::CurrentActivity();
            if (!activity.IsNull()) {
                JavaObject service = activity.Call<JavaObject>("getSystemService", "vibrator");
                if (!service.IsNull()) {
                    cache.vibrator = service;
                }
            }
        } catch (const engine::java::JavaError&) {
            // No vibrator on this device: every haptic does nothing.
        }
    }
    return cache.vibrator;
}

bool AndroidTaptic::EffectClassAvailable() {
    if (!cache.effectClass) {
        try {
            // Constructed only to see whether it throws; the object itself is not used.
            JavaClass probe(kEffectClass);
            cache.effectClass = true;
        } catch (const engine::java::JavaError&) {
            cache.effectClass = false;
        }
    }
    return *cache.effectClass;
}

void AndroidTaptic::Haptic(HapticTypes type) {
    try {
        switch (type) {
            case HapticTypes::Selection:
            case HapticTypes::LightImpact:
                OneShot(LightDuration, LightAmplitude);
                break;
            case HapticTypes::MediumImpact:
                OneShot(MediumDuration, MediumAmplitude);
                break;
            case HapticTypes::HeavyImpact:
                OneShot(HeavyDuration, HeavyAmplitude);
                break;
            case HapticTypes::Success:
                // A repeat of -1 makes Android play the pattern once.
                Waveform(kSuccessTimings, kSuccessAmplitudes, -1);
                break;
            case HapticTypes::Warning:
                Waveform(kWarningTimings, kWarningAmplitudes, -1);
                break;
            case HapticTypes::Failure:
                Waveform(kFailureTimings, kFailureAmplitudes, -1);
                break;
        }
    } catch (const engine::java::MissingObjectError& error) {
        engine::Debug::Log(error.what());
    }
}

void AndroidTaptic::OneShot(std::int64_t duration, std::int32_t amplitude) {
    const auto vibrator = Vibrator();
    // VibrationEffect exists from API level 26. If the class or the effect object is not
    // available, control falls through to a plain vibration of the same duration, without the
    // amplitude.
    if (SdkVersion() > 25 && EffectClassAvailable() && vibrator) {
        const JavaObject effect =
            JavaClass(kEffectClass).CallStatic<JavaObject>("createOneShot", duration, amplitude);
        if (!effect.IsNull()) {
            vibrator->Call("vibrate", effect);
            return;
        }
    }
    if (vibrator) {
        vibrator->Call("vibrate", duration);
    }
}

void AndroidTaptic::Waveform(const std::vector<std::int64_t>& timings,
                             const std::vector<std::int32_t>& amplitudes, std::int32_t repeat) {
    const auto vibrator = Vibrator();
    if (SdkVersion() <= 25) {
        if (vibrator) {
            // This older call takes no amplitudes, so only the rhythm of the pattern is kept.
            vibrator->Call("vibrate", timings, repeat);
        }
        return;
    }
    // Unlike OneShot, there is no plain fallback from level 26 on: without the effect class
    // nothing plays.
    if (!EffectClassAvailable() || !vibrator) {
        return;
    }
    const JavaObject effect =
        JavaClass(kEffectClass)
            .CallStatic<JavaObject>("createWaveform", timings, amplitudes, repeat);
    if (!effect.IsNull()) {
        vibrator->Call("vibrate", effect);
    }
}
