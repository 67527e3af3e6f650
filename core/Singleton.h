#pragma once
// A plain object that exists once, made on first use under a per-type lock and kept for the
// whole process. `Instance()` never calls `Init()`; the owner does when it wants the set-up.
#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/TypeName.h"

template <class T>
class Singleton {
  public:
    virtual ~Singleton() = default;

    static T& Instance() {
        std::lock_guard lock(objLock_);
        if (!instance_) {
            instance_ = std::make_unique<T>();
            engine::Debug::Log("New Instance:" + engine::TypeName<T>() +
                               " Hash :" + std::to_string(HashCode(instance_.get())));
        }
        return *instance_;
    }

    virtual void Init() {}

  private:
    // A per-object number for logs, like an object's hash code.
    static int HashCode(const void* p) {
        return static_cast<int>(std::hash<const void*>{}(p)&0x7fffffff);
    }
    static inline std::unique_ptr<T> instance_;
    static inline std::mutex objLock_;
};

// The message bus and the loggers have their own namespace; their singletons are the same base.
namespace BaseSpace {
template <class T>
using Singleton = ::Singleton<T>;
}
