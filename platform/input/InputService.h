#pragma once
// The per-runtime input state. Sampled once per frame at the start of the Input phase: scripted
// feeders run first (touch scripts), then the queued events are applied, then observers
// (recorders) see the new state. Everything the game reads through Input is this frame's state.
//
// A pointer changes its pressed state at most once per frame: a press and a release of the
// same finger queued for one frame take two frames, so "went down" and "went up" are both seen
// by game code and the event system. Moves queued after such a change wait for the next frame
// too, so that a press happens where it was asked for.
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/input/InputSubscription.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;

class InputService final : public RuntimeService {
  public:
    explicit InputService(Runtime& runtime);
    ~InputService() override;
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    // The running engine's input (created on first use).
    static InputService& Current();

    // ---- injection: applied, in order, at the next sampling ----
    void Enqueue(PointerEvent event);
    void PointerDown(Vector2 position, int pointerId = 0);
    void PointerMove(Vector2 position, int pointerId = 0);
    // Releases where the pointer last was.
    void PointerUp(int pointerId = 0);
    void PointerUp(Vector2 position, int pointerId = 0);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Typed text (UTF-8), delivered as this frame's inputString.
    void TypeText(std::string_view utf8);
    bool hasPendingEvents() const { return !pending_.empty(); }

    // ---- scripts and recorders ----
    using Feeder = std::function<void(InputService&)>;
    using Observer = std::function<void(const InputService&)>;
    // Runs before every sampling; may enqueue events for this frame.
    [[nodiscard]] InputSubscription AddFeeder(Feeder feeder);
    // Runs after every sampling.
    [[nodiscard]] InputSubscription AddObserver(Observer observer);

    // ---- this frame's state ----
    // Mouse button 0 is also held while any finger touches the screen.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }
    // A real mouse (not a finger) has reported since start-up.
    bool mousePresent() const { return mousePresent_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws std::out_of_range for an index outside 0 .. touchCount − 1.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    // Text typed this frame; a backspace reads as '\b' and return as '\n'.
    const std::string& inputString() const { return inputString_; }
    // Frames sampled since the service was created (the first sampled frame is 1).
    std::int64_t sampledFrames() const { return sampledFrames_; }

    // ---- conversions supplied by other layers ----
    // Screen pixel of a world point through the main camera (the render layer sets it).
    std::function<Vector2(Vector3 world)> worldToScreen;
    // Screen pixel of a user-interface object's centre (the UI layer sets it); empty result
    // for objects that are not on a canvas.
    std::function<std::optional<Vector2>(const GameObject&)> objectToScreen;

  private:
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    struct TextEvent {
        std::string text;
    };
    using Queued = std::variant<PointerEvent, KeyEvent, TextEvent>;
    struct Finger {
        Vector2 position;
        Vector2 previous;
        Vector2 raw;
        TouchPhase phase = TouchPhase::Began;
        std::int64_t order = 0;
    };
    struct Callbacks {
        std::vector<std::pair<int, Feeder>> feeders;
        std::vector<std::pair<int, Observer>> observers;
        int nextId = 1;
    };

    void Sample();
    void RunFeeders();
    void BeginFrame();
    void ApplyQueue();
    bool Apply(const PointerEvent& e, std::vector<int>& changed);
    bool ApplyFinger(const PointerEvent& e, std::vector<int>& changed);
    bool ApplyMouse(const PointerEvent& e, std::vector<int>& changed);
    bool Apply(const KeyEvent& e, std::vector<int>& changed);
    void BuildTouches();
    void EmulateMouseFromTouches();
    void RunObservers();

    Runtime& runtime_;
    std::shared_ptr<Callbacks> callbacks_ = std::make_shared<Callbacks>();
    std::deque<Queued> pending_;

    std::map<int, Finger> fingers_;
    std::int64_t fingerOrder_ = 0;
    std::vector<Touch> touches_;

    static constexpr int kMouseButtons = 3;
    std::bitset<kMouseButtons> mouseHeld_;
    std::bitset<kMouseButtons> mouseDown_;
    std::bitset<kMouseButtons> mouseUp_;
    bool touchHeld_ = false;
    bool touchDown_ = false;
    bool touchUp_ = false;
    Vector2 mousePosition_;
    bool mousePresent_ = false;

    std::bitset<kKeyCodeCount> keysHeld_;
    std::bitset<kKeyCodeCount> keysDown_;
    std::bitset<kKeyCodeCount> keysUp_;
    std::string inputString_;
    std::int64_t sampledFrames_ = 0;
};

}  // namespace engine
