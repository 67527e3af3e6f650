#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"

namespace engine {

// The callbacks that run every frame, as bits of a component's set.
enum FrameCallback : std::uint8_t {
    kUpdateCallback = 1,
    kLateUpdateCallback = 2,
    kFixedUpdateCallback = 4,
    kAllFrameCallbacks = 7,
};

class GameObject;
class Transform;
class ReferenceMap;
struct Collision2D;
class Collider2D;
struct Collision;
class Collider;
class Joint2D;

// Base of every behaviour attached to a game object. The engine calls the virtual callbacks
// below in the order documented in platform/README.md ("Lifecycle"). All callbacks run on the
// main thread; an exception thrown by one is logged and the frame goes on.
class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The per-component switch. Setting it on an inactive object only stores the flag.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledState_; }

    // Components on the same object and around it (see GameObject for the rules).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Delayed calls by name on scaled game time. They survive disabling and deactivation and
    // die with this component. Equal due times run in scheduling order.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(std::string name, float firstSeconds, float periodSeconds,
                         std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Routines: refused with a warning (empty handle) while the object is inactive.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Lifecycle. Update, LateUpdate and FixedUpdate go only to components whose type overrides
    // them (AddComponent records which), so a component without them costs a frame nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Physics (2D levels, 3D park), delivered after the simulation step.
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnJointBreak2D(Joint2D& joint) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    // A press whose ray from the main camera hits this object's collider first.
    virtual void OnMouseDown() {}
    // UI rectangles report size changes.
    virtual void OnRectTransformDimensionsChange() {}

    // Update order within a phase: lower first, then registration order.
    virtual int executionOrder() const { return 0; }

    // Display name of the component's type for logs ("name (Type)").
    // Defaults to the C++ class name; logs only.
    virtual std::string typeName() const;
    std::string ToString() const;

    // Instantiation copies components with their copy constructor; references into the copied
    // tree are then pointed at the copies. Components with hand-written reference members that
    // are not registered fields can fix them up here.
    virtual void RemapReferences(const ReferenceMap& map) {}

  protected:
    Component();
    // Field values are copied; identity, owner and lifecycle state are new.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

  private:
    friend class BehaviourList;
    friend class GameObject;
    friend class Runtime;
    friend class ObjectCloner;
    friend class SceneLoader;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;
    // The per-frame callbacks (FrameCallback bits) the concrete type overrides; the frame loop
    // calls only those. All of them until AddComponent knows the type.
    std::uint8_t frameCallbacks_ = kAllFrameCallbacks;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable has run and OnDisable has not
    bool destroyRequested_ = false;
    bool dying_ = false;            // its destruction has begun: no Awake or OnEnable any more
    bool destroyNotified_ = false;  // OnDestroy has run
    bool destroyed_ = false;
};

}  // namespace engine
