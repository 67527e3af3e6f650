#pragma once
#include <unordered_map>
#include <vector>

#include "platform/engine/Handle.h"

namespace engine {

// Source → copy table of one instantiation. References that point into the copied tree are
// moved to the copies; references to anything outside it stay as they are.
class ReferenceMap {
  public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    Object* Find(const Object* from) const {
        const auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }

    template <class T>
    void Remap(Handle<T>& handle) const {
        if (T* target = handle.get()) {
            if (Object* copy = Find(target)) {
                handle = Handle<T>(dynamic_cast<T*>(copy));
            }
        }
    }
    template <class T>
    void Remap(std::vector<Handle<T>>& handles) const {
        for (auto& h : handles) {
            Remap(h);
        }
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
