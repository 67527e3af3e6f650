#pragma once
#include <stdexcept>
#include <string>

namespace engine::java {

// A call made through a Java reference that holds no object (Java's null, or an object that no
// longer exists). It never reaches the Java side, so it is not a JavaError.
class MissingObjectError : public std::runtime_error {
  public:
    explicit MissingObjectError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine::java
