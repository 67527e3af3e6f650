#pragma once
#include <cstdint>
#include <string>

namespace engine::java {

// What a Java value holds for an object: the object's id in the runtime (0 is Java's null), its
// class, and the text it shows in logs. Game code uses it through JavaObject.
struct JavaObjectRef {
    std::int64_t id = 0;
    std::string className;
    std::string label;

    bool operator==(const JavaObjectRef& other) const { return id == other.id; }
};

}  // namespace engine::java
