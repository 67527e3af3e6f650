#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include "platform/render/MotionClip.h"

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Runtime.h"

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

// One state of the animator's graph. Data files write a name, or {"name": "Win", "length": 1.2,
// "loop": false}.
using AnimatorState = MotionClip;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    std::string name;
    float normalizedTime = 0.0f;  // cycles played: past 1 for a state that does not loop
    float length = 1.0f;
    bool loop = false;
    bool IsName(std::string_view state) const { return name == state; }
};

// A state machine that is recorded rather than evaluated. It knows which state it is in and
// for how long, its parameters, and every call made to it (calls(), in the form
// "Play(Win)", "CrossFade(Idle, 0.1)", "SetBool(open, true)", "SetTrigger(Show)").
//
// With a list of states (from the scene) a request for an unknown state is refused with a
// warning; without one any state name is taken. Parameters need not be declared. Time runs
// only while the animator is enabled, on scaled time or, in UnscaledTime mode, on real time (the
// dialogs that animate while the game is frozen). The state survives disabling, so a state
// played on a disabled animator is the one it shows when enabled.
class Animator : public Component {
  public:
    Animator() = default;
    // A copy has the same graph and settings and starts afresh in the default state.
    Animator(const Animator& other);

    // Stable across runs and builds (CRC-32 of the UTF-8 name).
    static int StringToHash(std::string_view name);

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    const std::vector<AnimatorState>& states() const { return states_; }
    void setStates(std::vector<AnimatorState> states) { states_ = std::move(states); }

    // Without a time the state starts from its beginning unless it is already the current one.
    void Play(std::string_view state, int layer = -1,
              std::optional<float> normalizedTime = std::nullopt);
    void Play(int stateHash, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
    // Enters the state at once (currentStateName() reads it) and blends for `duration` seconds
    // (IsInTransition until then). A cross-fade to the current state does nothing.
    void CrossFade(std::string_view state, float duration, int layer = -1);
    void CrossFade(int stateHash, float duration, int layer = -1);

    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    // Triggers stay set until reset: there is no graph here to consume them.
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    bool IsTriggerSet(std::string_view name) const;

    const std::string& currentStateName() const { return current_.name; }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const { return transitionLeft_ > 0.0f; }

    const std::vector<std::string>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    void Advance(const TimeState& time);

  private:
    friend void RegisterRenderTypes();
    using Value = std::variant<bool, float, int>;

    static std::string NameOf(int hash);
    const AnimatorState* FindState(std::string_view name) const;
    bool Enter(std::string_view state, std::optional<float> normalizedTime);
    void Record(std::string call);
    void SetParameter(int hash, Value value);
    template <class T>
    T ParameterOr(int hash, T fallback) const;

    // Settings.
    std::vector<AnimatorState> states_;
    std::string defaultState_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;

    // Run-time state.
    AnimatorState current_;
    float stateTime_ = 0.0f;
    float transitionLeft_ = 0.0f;
    bool entered_ = false;
    std::map<int, Value> parameters_;
    std::map<int, bool> triggers_;
    std::vector<std::string> calls_;
};

}  // namespace engine
