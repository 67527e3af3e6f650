#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "core/HapticTypes.h"
#include "platform/java/JavaObject.h"

// Turns a haptic level into a call on Android's vibrator service: a one-shot pulse of fixed
// duration and strength, or a short waveform; before API level 26 a plain timed vibration.
// The vibrator service and the API level are obtained once and kept.
class AndroidTaptic {
  public:
    static constexpr std::int64_t LightDuration = 20;  // ms
    static constexpr std::int64_t MediumDuration = 40;
    static constexpr std::int64_t HeavyDuration = 80;
    static constexpr std::int32_t LightAmplitude = 40;
    static constexpr std::int32_t MediumAmplitude = 120;
    static constexpr std::int32_t HeavyAmplitude = 255;  // the maximum Android amplitude

    // Device errors are the caller's to drop; a missing Java object is logged here.
    static void Haptic(HapticTypes type);

    // The API level from the engine's system description ("... API-29 ..." gives 29).
    static int SdkVersion();
    // Forgets the cached Android objects (a new fake Java runtime in tests).
    static void ResetForTests();

  private:
    static void OneShot(std::int64_t duration, std::int32_t amplitude);
    static void Waveform(const std::vector<std::int64_t>& timings,
                         const std::vector<std::int32_t>& amplitudes, std::int32_t repeat);
    static std::optional<engine::java::JavaObject> Vibrator();
    static bool EffectClassAvailable();
};
