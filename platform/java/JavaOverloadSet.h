#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/java/JavaOverload.h"

namespace engine::java {

// The overloads of one Java method name, chosen by argument types the way the device bridge
// does: the closest fitting overload wins, the earliest added among equals. Not locked; its
// owner guards it.
class JavaOverloadSet {
  public:
    void Add(JavaOverload overload) { overloads_.push_back(std::move(overload)); }

    std::optional<JavaOverload> Find(const JavaArgs& args) const;

    // "vibrate(long), vibrate(long[], int)", for error messages.
    std::string Describe(const std::string& name) const;

  private:
    std::vector<JavaOverload> overloads_;
};

}  // namespace engine::java
