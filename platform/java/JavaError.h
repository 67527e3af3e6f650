#pragma once
#include <stdexcept>
#include <string>

namespace engine::java {

// A Java exception surfacing through the bridge. The message reads like the Java side's
// ("java.lang.ClassNotFoundException: com.example.Foo", "java.io.IOException: Connection
// failure"), so callers can look into it the way they would on a device.
class JavaError : public std::runtime_error {
  public:
    explicit JavaError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine::java
