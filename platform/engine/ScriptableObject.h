#pragma once
#include <string>

#include "platform/engine/Object.h"

namespace engine {

// A named data asset loaded from resources: one shared, mutable record per path for the whole
// run (changes are never written back to the file).
class ScriptableObject : public Object {
  public:
    ~ScriptableObject() override = default;
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

  private:
    std::string name_;
};

}  // namespace engine
