/*
 * Tracks the current state, its elapsed time, the blend time left and the parameters, and logs the
 * calls that change them. Play and CrossFade both go through Enter, which accepts or refuses a
 * state; Advance then adds time. Parameters and triggers are stored by hash, and a process-wide
 * table turns hashes back into names for the log and for state lookups. That table is shared by
 * all animators and guarded by a mutex; the rest belongs to one instance.
 */
#include "platform/render/Animator.h"

#include <fmt/format.h>
#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FrameTicker.h"

namespace engine {

namespace {
// Each entry is the CRC of one byte value, worked out bit by bit from the low end, so that
// StringToHash can take a whole byte per step.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}
// Being constexpr, the table is ready before any static initialiser calls StringToHash.
constexpr auto kCrcTable = MakeCrcTable();

// Names seen by StringToHash, so that calls by hash can be logged and checked by name. Hashes
// are often made in static initialisers, hence the function-local table and the lock.
struct HashNames {
    std::mutex mutex;
    std::unordered_map<int, std::string> names;
};
// Built on first use, so it exists whichever source file's initialiser asks first.
HashNames& Names() {
    static HashNames names;
    return names;
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : name) {
        crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    const int hash = static_cast<int>(crc ^ 0xFFFFFFFFu);
    HashNames& table = Names();
    std::lock_guard lock(table.mutex);
    // The first name seen for a hash stays; a later name with the same hash does not replace it.
    table.names.try_emplace(hash, name);
    return hash;
}

// A hash that was never made from a name here comes back as text such as "#42". The result is a
// copy, so it stays valid after the lock is released.
std::string Animator::NameOf(int hash) {
    HashNames& table = Names();
    std::lock_guard lock(table.mutex);
    const auto it = table.names.find(hash);
    return it == table.names.end() ? fmt::format("#{}", hash) : it->second;
}

// Run-time members keep their defaults; with entered_ false, OnEnable picks the initial state for
// the copy.
Animator::Animator(const Animator& other)
    : Component(other),
      states_(other.states_),
      defaultState_(other.defaultState_),
      speed_(other.speed_),
      updateMode_(other.updateMode_) {}

const AnimatorState* Animator::FindState(std::string_view name) const {
    for (const AnimatorState& state : states_) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

void Animator::Record(std::string call) {
    calls_.push_back(std::move(call));
}

// Returns false only when there is a state list and the name is not in it; the current state then
// stays untouched. Asking for the current state without a time succeeds but does not rewind it.
bool Animator::Enter(std::string_view state, std::optional<float> normalizedTime) {
    const AnimatorState* known = FindState(state);
    if (!known && !states_.empty()) {
        Debug::LogWarning(
            fmt::format("Animator on '{}': no state '{}'", gameObject().name(), state));
        return false;
    }
    const bool same = entered_ && current_.name == state;
    if (same && !normalizedTime) {
        return true;
    }
    // The state is copied, so a later setStates does not alter the one being played.
    current_ = known ? *known : AnimatorState{std::string(state)};
    // Converts cycles to seconds: 0.5 in a state of length 1.2 starts at 0.6.
    stateTime_ = normalizedTime.value_or(0.0f) * current_.length;
    entered_ = true;
    return true;
}

void Animator::Play(std::string_view state, int layer, std::optional<float> normalizedTime) {
    Record(fmt::format("Play({})", state));
    if (Enter(state, normalizedTime)) {
        // An accepted Play ends a running blend, even when the state was already current.
        transitionLeft_ = 0.0f;
    }
}

void Animator::Play(int stateHash, int layer, std::optional<float> normalizedTime) {
    Play(NameOf(stateHash), layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
    Record(fmt::format("CrossFade({}, {})", state, duration));
    // Returning here leaves a blend already under way to finish; the call is still logged.
    if (entered_ && current_.name == state) {
        return;
    }
    if (Enter(state, std::nullopt)) {
        // A negative duration counts as zero, so no transition is reported.
        transitionLeft_ = std::max(0.0f, duration);
    }
}

void Animator::CrossFade(int stateHash, float duration, int layer) {
    CrossFade(NameOf(stateHash), duration, layer);
}

// A later value replaces the earlier one together with its type.
void Animator::SetParameter(int hash, Value value) {
    parameters_[hash] = value;
}

// The stored type must match exactly, as nothing is converted: after SetInteger with 3, GetFloat
// on the same hash returns 0.
template <class T>
T Animator::ParameterOr(int hash, T fallback) const {
    const auto it = parameters_.find(hash);
    if (it == parameters_.end()) {
        return fallback;
    }
    const T* typed = std::get_if<T>(&it->second);
    return typed ? *typed : fallback;
}

// Hashing first also registers the name, so the log entry made by the hash overload can show it.
// The other setters work the same way.
void Animator::SetBool(std::string_view name, bool value) {
    SetBool(StringToHash(name), value);
}
void Animator::SetBool(int hash, bool value) {
    Record(fmt::format("SetBool({}, {})", NameOf(hash), value));
    SetParameter(hash, value);
}
bool Animator::GetBool(int hash) const {
    return ParameterOr(hash, false);
}

void Animator::SetFloat(std::string_view name, float value) {
    SetFloat(StringToHash(name), value);
}
void Animator::SetFloat(int hash, float value) {
    Record(fmt::format("SetFloat({}, {})", NameOf(hash), value));
    SetParameter(hash, value);
}
float Animator::GetFloat(int hash) const {
    return ParameterOr(hash, 0.0f);
}

void Animator::SetInteger(std::string_view name, int value) {
    SetInteger(StringToHash(name), value);
}
void Animator::SetInteger(int hash, int value) {
    Record(fmt::format("SetInteger({}, {})", NameOf(hash), value));
    SetParameter(hash, value);
}
int Animator::GetInteger(int hash) const {
    return ParameterOr(hash, 0);
}

void Animator::SetTrigger(std::string_view name) {
    SetTrigger(StringToHash(name));
}
// Triggers live in their own map, so GetBool does not see them.
void Animator::SetTrigger(int hash) {
    Record(fmt::format("SetTrigger({})", NameOf(hash)));
    triggers_[hash] = true;
}
void Animator::ResetTrigger(std::string_view name) {
    ResetTrigger(StringToHash(name));
}
void Animator::ResetTrigger(int hash) {
    Record(fmt::format("ResetTrigger({})", NameOf(hash)));
    triggers_[hash] = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const auto it = triggers_.find(StringToHash(name));
    return it != triggers_.end() && it->second;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    info.name = current_.name;
    info.shortNameHash = StringToHash(current_.name);
    info.length = current_.length;
    info.loop = current_.loop;
    // The value is not wrapped, even for a looping state: 3 seconds at length 1.2 gives 2.5. A
    // zero length gives 0 instead of dividing.
    info.normalizedTime = current_.length > 0.0f ? stateTime_ / current_.length : 0.0f;
    return info;
}

void Animator::OnEnable() {
    FrameTicker<Animator>::Add(*this);
    // A state entered earlier, even while disabled, is kept. Otherwise the default state is used,
    // or the first in the list; calling Enter directly keeps this out of the call log.
    if (!entered_) {
        const std::string initial = !defaultState_.empty() ? defaultState_
                                    : states_.empty()      ? std::string()
                                                           : states_.front().name;
        if (!initial.empty()) {
            Enter(initial, 0.0f);
        }
    }
}

void Animator::OnDisable() {
    FrameTicker<Animator>::Remove(*this);
}

void Animator::Advance(const TimeState& clock) {
    const float delta = (updateMode_ == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime
                                                                         : clock.deltaTime) *
                        speed_;
    // A zero or negative speed holds the state still; time never runs backwards.
    if (delta <= 0.0f) {
        return;
    }
    stateTime_ += delta;
    // Blends run on the same scaled delta, so at speed 2 a cross-fade of 0.2 is over after 0.1
    // seconds of the chosen clock.
    transitionLeft_ = std::max(0.0f, transitionLeft_ - delta);
}

}  // namespace engine
