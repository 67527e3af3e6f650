#pragma once
#include <string>

#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

namespace engine::java {

// A Java class found by its name ("android.os.Build$VERSION"), for static calls and fields.
// Like the device bridge, opening a class the runtime does not know raises JavaError with a
// ClassNotFoundException message naming it. Safe to use from any thread.
class JavaClass {
  public:
    explicit JavaClass(std::string name);

    const std::string& Name() const { return name_; }

    // Calls a static method; the overload is chosen by the argument types.
    template <class T = void, class... Args>
    T CallStatic(const std::string& method, Args&&... args) const {
        return CallStaticWith<T>(method, JavaArgs{JavaValue(std::forward<Args>(args))...});
    }
    // The same with the arguments already collected.
    template <class T = void>
    T CallStaticWith(const std::string& method, const JavaArgs& args) const {
        return FromJava<T>(Invoke(method, args));
    }

    // Reads or writes a static field declared with T's Java type; a field of another type is
    // not found, as in Java (an int64 cannot be written into an int field).
    template <class T>
    T GetStatic(const std::string& field) const {
        return FromJava<T>(Read(field, JavaConvert<T>::kType));
    }
    template <class T>
    void SetStatic(const std::string& field, const T& value) const {
        Write(field, JavaConvert<T>::kType, JavaValue(value));
    }

  private:
    JavaValue Invoke(const std::string& method, const JavaArgs& args) const;
    JavaValue Read(const std::string& field, JavaType type) const;
    void Write(const std::string& field, JavaType type, const JavaValue& value) const;

    std::string name_;
};

}  // namespace engine::java
