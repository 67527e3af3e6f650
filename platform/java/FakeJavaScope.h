#pragma once
#include "platform/java/FakeJavaRuntime.h"

namespace engine::java {

// Gives a test a Java side of its own: the runtime is emptied when the scope opens and again
// when it closes, so no class, failure or logged call leaks from one test into the next.
// One scope at a time; threads that call into the runtime must be joined before it closes.
class FakeJavaScope {
  public:
    FakeJavaScope() { Runtime().Reset(); }
    ~FakeJavaScope() { Runtime().Reset(); }
    FakeJavaScope(const FakeJavaScope&) = delete;
    FakeJavaScope& operator=(const FakeJavaScope&) = delete;

    FakeJavaRuntime& Runtime() const { return FakeJavaRuntime::Instance(); }
    FakeJavaRuntime* operator->() const { return &Runtime(); }
};

}  // namespace engine::java
