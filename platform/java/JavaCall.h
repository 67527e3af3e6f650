#pragma once
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace engine::java {

// What a logged call did.
enum class JavaCallKind {
    StaticCall,  // Class.method(args)
    Call,        // object.method(args)
    GetStatic,   // Class.field
    SetStatic,   // Class.field = value
    GetField,    // object.field
    SetField,    // object.field = value
    Proxy,       // the Java side calling a proxy: proxy.method(args)
};

// One entry of the Java call log, with its arguments already rendered as Java literals.
struct JavaCall {
    JavaCallKind kind = JavaCallKind::StaticCall;
    std::string target;             // class name, or the object's or proxy's text
    std::string member;             // method or field name
    std::vector<std::string> args;  // for a field write: the value written
    std::thread::id thread;
    double gameTime = 0.0;  // when it crossed (see GameClock for calls from other threads)
    std::int64_t frame = 0;

    // "android.os.VibrationEffect.createOneShot(20L, 40)", "Build$VERSION.SDK_INT = 26", ...
    std::string ToString() const;
};

}  // namespace engine::java
