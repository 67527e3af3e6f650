#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/java/FakeJavaClass.h"
#include "platform/java/JavaCall.h"
#include "platform/java/JavaCallLog.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaOverload.h"
#include "platform/java/JavaOverloadSet.h"
#include "platform/java/JavaProxy.h"
#include "platform/java/JavaValue.h"

namespace engine::java {

// The Java side of the bridge, in-process: classes registered by name whose static methods,
// static fields and instance methods are C++ handlers. JavaClass, JavaObject and JavaProxy talk
// to it the way the device bridge talks to the VM. Every call is logged in arrival order;
// any member can be scripted to throw. All of it is lock-protected and usable from any thread;
// handlers run outside the lock, so they may call back into the runtime.
//
// Use one FakeJavaScope per test so that nothing scripted leaks into the next test.
class FakeJavaRuntime {
  public:
    static FakeJavaRuntime& Instance();

    // --- Scripting the Java side ---

    // Registers the class (or reopens it) and returns a handle for adding members.
    FakeJavaClass DefineClass(const std::string& name);
    bool HasClass(const std::string& name) const;
    void RemoveClass(const std::string& name);

    void AddStatic(const std::string& className, const std::string& method, JavaOverload overload);
    void AddMethod(const std::string& className, const std::string& method, JavaOverload overload);
    // A null `initial` gives a primitive field its zero.
    void DefineStaticField(const std::string& className, const std::string& field, JavaType type,
                           JavaValue initial);
    // Reads and writes that the game does not make, so they are not logged.
    JavaValue StaticValue(const std::string& className, const std::string& field) const;
    void SetStaticValue(const std::string& className, const std::string& field, JavaValue value);

    // A new object of a registered class. `label` is its text in logs and ToString().
    JavaObject NewObject(const std::string& className, std::string label = {});
    void DefineField(const JavaObject& object, const std::string& field, JavaType type,
                     JavaValue initial);
    JavaValue FieldValue(const JavaObject& object, const std::string& field) const;

    // The Java side calling a proxy the game handed it, on the calling thread.
    template <class... Args>
    JavaValue InvokeProxy(const std::shared_ptr<JavaProxy>& proxy, const std::string& method,
                          Args&&... args) {
        return InvokeProxyWith(proxy, method, JavaArgs{JavaValue(std::forward<Args>(args))...});
    }
    JavaValue InvokeProxyWith(const std::shared_ptr<JavaProxy>& proxy, const std::string& method,
                              const JavaArgs& args);

    // Makes a member (method or field, static or not) of the class raise JavaError(message):
    // on its next use only, or on every use until StopThrowing.
    void ThrowOnce(const std::string& className, const std::string& member, std::string message);
    void ThrowAlways(const std::string& className, const std::string& member, std::string message);
    void StopThrowing(const std::string& className, const std::string& member);

    // Values passed to this member (a static field or method of the class holding an account
    // secret) are logged as <secret>; the fake still stores and hands them on.
    void MarkSecret(const std::string& className, const std::string& member);

    std::vector<JavaCall> Calls() const { return log_.Entries(); }
    std::vector<std::string> CallTexts() const { return log_.Texts(); }
    void ClearCalls() { log_.Clear(); }
    void SetCallObserver(JavaCallLog::Observer observer) { log_.SetObserver(std::move(observer)); }

    // Forgets every class, object, scripted failure and logged call.
    void Reset();

    // --- The bridge's entry points (JavaClass, JavaObject) ---

    void RequireClass(const std::string& name) const;
    JavaValue CallStatic(const std::string& className, const std::string& method,
                         const JavaArgs& args);
    JavaValue GetStatic(const std::string& className, const std::string& field, JavaType type);
    void SetStatic(const std::string& className, const std::string& field, JavaType type,
                   const JavaValue& value);
    JavaValue Call(const JavaObject& object, const std::string& method, const JavaArgs& args);
    JavaValue Get(const JavaObject& object, const std::string& field, JavaType type);
    void Set(const JavaObject& object, const std::string& field, JavaType type,
             const JavaValue& value);

  private:
    struct Field {
        JavaType type = JavaType::Object;
        JavaValue value;
    };
    using Fields = std::map<std::string, Field>;
    struct ClassRecord {
        std::map<std::string, JavaOverloadSet> statics;
        std::map<std::string, JavaOverloadSet> methods;
        Fields fields;
    };
    struct ObjectRecord {
        std::string className;
        Fields fields;
    };
    struct Failure {
        std::string message;
        bool always = false;
    };

    FakeJavaRuntime() = default;

    // The helpers below expect mutex_ to be held.
    ClassRecord& ClassOf(const std::string& name);
    const ClassRecord& ClassOf(const std::string& name) const;
    ObjectRecord& ObjectOf(const JavaObject& object);
    const ObjectRecord& ObjectOf(const JavaObject& object) const;
    void ThrowIfScripted(const std::string& className, const std::string& member);
    JavaOverload Resolve(const std::map<std::string, JavaOverloadSet>& table,
                         const std::string& owner, const std::string& method,
                         const JavaArgs& args) const;

    // A field is found by name and type, as in Java; the raw type (Any) finds any field.
    static JavaValue ReadField(const Fields& fields, const std::string& owner,
                               const std::string& field, JavaType type);
    static void WriteField(Fields& fields, const std::string& owner, const std::string& field,
                           JavaType type, JavaValue value);
    static void DeclareField(Fields& fields, const std::string& field, JavaType type,
                             JavaValue initial);

    void Log(JavaCallKind kind, std::string target, const std::string& member,
             const JavaArgs& args);

    mutable std::mutex mutex_;
    std::map<std::string, ClassRecord> classes_;
    std::map<std::int64_t, ObjectRecord> objects_;
    std::map<std::pair<std::string, std::string>, Failure> failures_;
    std::set<std::pair<std::string, std::string>> secrets_;
    // Never restarted, so a reference kept across a Reset cannot reach a newer object.
    std::int64_t nextObjectId_ = 1;
    JavaCallLog log_;
};

}  // namespace engine::java
