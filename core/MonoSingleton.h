#pragma once
// A scene component that exists once. `Instance()` returns the cached component while it
// lives, else the first active one found in the loaded scenes (which keeps its scene's
// lifetime), else a new object "(singleton) <full type name>" that survives scene loads.
// T declares `static constexpr std::string_view kTypeName`. Main thread only for creation; the
// lookup itself is guarded by a per-type lock, which the same thread may take again: T's Awake
// runs inside the lookup that creates it and may ask for its own instance (it gets itself).
#include <mutex>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/World.h"

template <class T>
class MonoSingleton : public engine::Component {
  public:
    // None while the engine is shutting down: nothing new is created then.
    static T* Instance() {
        std::lock_guard lock(lock_);
        if (T* cached = instance_.get()) {
            return cached;
        }
        engine::Runtime* runtime = engine::Runtime::TryCurrent();
        if (!runtime || runtime->tearingDown()) {
            return nullptr;
        }
        T* found = engine::FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* holder =
                engine::GameObject::Create("(singleton) " + engine::TypeName<T>());
            found = holder->AddComponent<T>();
            engine::DontDestroyOnLoad(*holder);
        }
        instance_ = found;
        return found;
    }

    // The empty creation hook that subclasses call first from their own Awake.
    void Awake() override {}

  private:
    static inline engine::Handle<T> instance_;
    static inline std::recursive_mutex lock_;
};
