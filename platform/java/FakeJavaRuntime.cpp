/*
 * Keeps an in-process table of Java classes, objects and scripted failures and answers the bridge
 * from it. A call, read or write from the bridge is logged first, then takes mutex_, finds its
 * class or object record, raises a scripted failure if one is set, and only then resolves an
 * overload or touches a field. Method handlers are copied out and run after the lock is released.
 * mutex_ is not recursive, so code that holds it must not call Log or another locking method.
 */
#include "platform/java/FakeJavaRuntime.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/engine/GameClock.h"
#include "platform/java/MissingObjectError.h"

namespace engine::java {

namespace {

// The exact C++ type decides the Java type, hence the explicit widths: std::int32_t makes an int,
// std::int64_t a long. Types without a case here start as null.
JavaValue ZeroOf(JavaType type) {
    switch (type) {
        case JavaType::Boolean:
            return false;
        case JavaType::Int:
            return std::int32_t{0};
        case JavaType::Long:
            return std::int64_t{0};
        case JavaType::Float:
            return 0.0f;
        case JavaType::Double:
            return 0.0;
        default:
            return JavaValue();
    }
}

std::vector<std::string> Rendered(const JavaArgs& args) {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const JavaValue& arg : args) {
        texts.push_back(arg.ToString());
    }
    return texts;
}

// Finds `key` in a registry map, or throws what `missing` makes of it.
template <class Map, class Missing>
auto& Lookup(Map& map, const typename Map::key_type& key, Missing missing) {
    // `missing` is a callable, so the error text is built only on failure. The reference returned
    // points into the map, so use it only while mutex_ is held.
    const auto found = map.find(key);
    if (found == map.end()) {
        throw missing();
    }
    return found->second;
}

}  // namespace

FakeJavaRuntime& FakeJavaRuntime::Instance() {
    static FakeJavaRuntime runtime;
    return runtime;
}

FakeJavaClass FakeJavaRuntime::DefineClass(const std::string& name) {
    const std::lock_guard lock(mutex_);
    // try_emplace leaves an existing record alone, so defining a class twice keeps its earlier
    // members and adds to them.
    classes_.try_emplace(name);
    return FakeJavaClass(*this, name);
}

bool FakeJavaRuntime::HasClass(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    return classes_.contains(name);
}

void FakeJavaRuntime::RemoveClass(const std::string& name) {
    ClassRecord removed;  // declared before the lock, so its handlers die outside it
    const std::lock_guard lock(mutex_);
    if (const auto found = classes_.find(name); found != classes_.end()) {
        // Only the class record goes. Objects of the class stay in objects_: their fields still
        // work, but a method call on them throws ClassNotFoundException. Scripted failures for the
        // name stay as well.
        removed = std::move(found->second);
        classes_.erase(found);
    }
}

void FakeJavaRuntime::AddStatic(const std::string& className, const std::string& method,
                                JavaOverload overload) {
    const std::lock_guard lock(mutex_);
    // The first overload of a name creates its set; later ones join it. An unregistered class
    // throws instead of being created.
    ClassOf(className).statics[method].Add(std::move(overload));
}

void FakeJavaRuntime::AddMethod(const std::string& className, const std::string& method,
                                JavaOverload overload) {
    const std::lock_guard lock(mutex_);
    ClassOf(className).methods[method].Add(std::move(overload));
}

void FakeJavaRuntime::DefineStaticField(const std::string& className, const std::string& field,
                                        JavaType type, JavaValue initial) {
    const std::lock_guard lock(mutex_);
    DeclareField(ClassOf(className).fields, field, type, std::move(initial));
}

JavaValue FakeJavaRuntime::StaticValue(const std::string& className,
                                       const std::string& field) const {
    const std::lock_guard lock(mutex_);
    // Any skips the type check, and scripted failures are not consulted, so a test can inspect a
    // field even while the game's reads of it are made to throw.
    return ReadField(ClassOf(className).fields, className, field, JavaType::Any);
}

void FakeJavaRuntime::SetStaticValue(const std::string& className, const std::string& field,
                                     JavaValue value) {
    const std::lock_guard lock(mutex_);
    WriteField(ClassOf(className).fields, className, field, JavaType::Any, std::move(value));
}

JavaObject FakeJavaRuntime::NewObject(const std::string& className, std::string label) {
    const std::lock_guard lock(mutex_);
    // Called only for its check: it throws if the class is not registered, before an id is used
    // up.
    ClassOf(className);
    // Ids count up for the life of the runtime. If two objects get 1 and 2 and Reset follows, the
    // next one gets 3, so an old reference with id 1 finds nothing instead of a stranger.
    const std::int64_t id = nextObjectId_++;
    objects_[id] = ObjectRecord{className, {}};
    return JavaObject(JavaObjectRef{id, className, std::move(label)});
}

void FakeJavaRuntime::DefineField(const JavaObject& object, const std::string& field, JavaType type,
                                  JavaValue initial) {
    const std::lock_guard lock(mutex_);
    DeclareField(ObjectOf(object).fields, field, type, std::move(initial));
}

JavaValue FakeJavaRuntime::FieldValue(const JavaObject& object, const std::string& field) const {
    const std::lock_guard lock(mutex_);
    return ReadField(ObjectOf(object).fields, object.ToString(), field, JavaType::Any);
}

JavaValue FakeJavaRuntime::InvokeProxyWith(const std::shared_ptr<JavaProxy>& proxy,
                                           const std::string& method, const JavaArgs& args) {
    // Checked before logging, since the log entry needs the proxy's text; a call on a null proxy
    // therefore leaves no entry.
    if (!proxy) {
        throw JavaError("java.lang.NullPointerException: " + method + " called on a null proxy");
    }
    Log(JavaCallKind::Proxy, proxy->ToString(), method, args);
    // No lock is held here, so the proxy's code may call back into the runtime.
    return proxy->Invoke(method, args);
}

void FakeJavaRuntime::ThrowOnce(const std::string& className, const std::string& member,
                                std::string message) {
    const std::lock_guard lock(mutex_);
    // One entry per class and member: a new script replaces the old one, so ThrowOnce after
    // ThrowAlways leaves a single failure. The class need not be registered yet.
    failures_[{className, member}] = Failure{std::move(message), false};
}

void FakeJavaRuntime::ThrowAlways(const std::string& className, const std::string& member,
                                  std::string message) {
    const std::lock_guard lock(mutex_);
    failures_[{className, member}] = Failure{std::move(message), true};
}

void FakeJavaRuntime::StopThrowing(const std::string& className, const std::string& member) {
    const std::lock_guard lock(mutex_);
    failures_.erase({className, member});
}

void FakeJavaRuntime::Reset() {
    // Handlers may own objects whose destructors call back in: destroy them outside the lock.
    std::map<std::string, ClassRecord> classes;
    // These locals are destroyed when the function returns, after the inner block has released
    // mutex_. Clearing the maps under the lock would deadlock as soon as a destructor called back
    // in.
    std::map<std::int64_t, ObjectRecord> objects;
    {
        const std::lock_guard lock(mutex_);
        classes.swap(classes_);
        objects.swap(objects_);
        failures_.clear();
        secrets_.clear();
    }
    // The log has a mutex of its own, so it is cleared without holding mutex_.
    log_.Clear();
    log_.SetObserver(nullptr);
}

void FakeJavaRuntime::RequireClass(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    ClassOf(name);
}

JavaValue FakeJavaRuntime::CallStatic(const std::string& className, const std::string& method,
                                      const JavaArgs& args) {
    // Logged before any check, so a call that then fails still shows up in the log. It must also
    // come before the lock below, because Log takes mutex_ itself.
    Log(JavaCallKind::StaticCall, className, method, args);
    // The overload is copied out under the lock, so removing the class from another thread, or
    // from the handler itself, cannot destroy the handler while it runs.
    const JavaOverload overload = [&] {
        const std::lock_guard lock(mutex_);
        const ClassRecord& record = ClassOf(className);
        // Comes before overload resolution, so a scripted failure wins even when the method is not
        // declared or the arguments do not fit.
        ThrowIfScripted(className, method);
        return Resolve(record.statics, className, method, args);
    }();
    return overload.Invoke(JavaObject(), args);  // unlocked: the handler may call back in
}

JavaValue FakeJavaRuntime::GetStatic(const std::string& className, const std::string& field,
                                     JavaType type) {
    Log(JavaCallKind::GetStatic, className, field, {});
    // Unlike a method call, a field read runs no handler, so the lock can be held to the end and
    // the value is returned as a copy.
    const std::lock_guard lock(mutex_);
    const ClassRecord& record = ClassOf(className);
    ThrowIfScripted(className, field);
    return ReadField(record.fields, className, field, type);
}

void FakeJavaRuntime::SetStatic(const std::string& className, const std::string& field,
                                JavaType type, const JavaValue& value) {
    Log(JavaCallKind::SetStatic, className, field, {value});
    const std::lock_guard lock(mutex_);
    ClassRecord& record = ClassOf(className);
    ThrowIfScripted(className, field);
    WriteField(record.fields, className, field, type, value);
}

JavaValue FakeJavaRuntime::Call(const JavaObject& object, const std::string& method,
                                const JavaArgs& args) {
    Log(JavaCallKind::Call, object.ToString(), method, args);
    const JavaOverload overload = [&] {
        const std::lock_guard lock(mutex_);
        // The object knows only its class name; the methods are looked up in the class record at
        // each call, so overloads added after the object was created apply to it too.
        const std::string& className = ObjectOf(object).className;
        const ClassRecord& record = ClassOf(className);
        ThrowIfScripted(className, method);
        return Resolve(record.methods, object.ToString(), method, args);
    }();
    return overload.Invoke(object, args);
}

JavaValue FakeJavaRuntime::Get(const JavaObject& object, const std::string& field, JavaType type) {
    Log(JavaCallKind::GetField, object.ToString(), field, {});
    const std::lock_guard lock(mutex_);
    const ObjectRecord& record = ObjectOf(object);
    // Failures are keyed by class name, so a scripted one hits the field on whichever object of
    // that class is used next.
    ThrowIfScripted(record.className, field);
    return ReadField(record.fields, object.ToString(), field, type);
}

void FakeJavaRuntime::Set(const JavaObject& object, const std::string& field, JavaType type,
                          const JavaValue& value) {
    Log(JavaCallKind::SetField, object.ToString(), field, {value});
    const std::lock_guard lock(mutex_);
    ObjectRecord& record = ObjectOf(object);
    ThrowIfScripted(record.className, field);
    WriteField(record.fields, object.ToString(), field, type, value);
}

FakeJavaRuntime::ClassRecord& FakeJavaRuntime::ClassOf(const std::string& name) {
    return Lookup(classes_, name,
                  [&] { return JavaError("java.lang.ClassNotFoundException: " + name); });
}

const FakeJavaRuntime::ClassRecord& FakeJavaRuntime::ClassOf(const std::string& name) const {
    return Lookup(classes_, name,
                  [&] { return JavaError("java.lang.ClassNotFoundException: " + name); });
}

namespace {
// Only Reset empties objects_, so an id that is not found there belongs to an object from before a
// reset.
MissingObjectError Vanished(const JavaObject& object) {
    return MissingObjectError(fmt::format(
        "Java object {} no longer exists (the Java runtime was reset)", object.ToString()));
}
}  // namespace

FakeJavaRuntime::ObjectRecord& FakeJavaRuntime::ObjectOf(const JavaObject& object) {
    return Lookup(objects_, object.Id(), [&] { return Vanished(object); });
}

const FakeJavaRuntime::ObjectRecord& FakeJavaRuntime::ObjectOf(const JavaObject& object) const {
    return Lookup(objects_, object.Id(), [&] { return Vanished(object); });
}

void FakeJavaRuntime::ThrowIfScripted(const std::string& className, const std::string& member) {
    const auto found = failures_.find({className, member});
    if (found == failures_.end()) {
        return;
    }
    // Copy the message before erasing: `found` is invalid afterwards. A one-time failure is
    // removed before the throw, so the next use of the member goes through.
    const JavaError error(found->second.message);
    if (!found->second.always) {
        failures_.erase(found);
    }
    throw error;
}

JavaOverload FakeJavaRuntime::Resolve(const std::map<std::string, JavaOverloadSet>& table,
                                      const std::string& owner, const std::string& method,
                                      const JavaArgs& args) const {
    const auto found = table.find(method);
    std::optional<JavaOverload> overload;
    if (found != table.end()) {
        overload = found->second.Find(args);
    }
    if (!overload) {
        // The error lists what is declared, which separates an unknown name ("none") from a known
        // one whose overloads do not take these arguments.
        const std::string known = found == table.end() ? "none" : found->second.Describe(method);
        throw JavaError(
            fmt::format("java.lang.NoSuchMethodError: no method {} in {} (declared: {})",
                        JavaOverload::DescribeCall(method, args), owner, known));
    }
    return *overload;
}

JavaValue FakeJavaRuntime::ReadField(const Fields& fields, const std::string& owner,
                                     const std::string& field, JavaType type) {
    const auto found = fields.find(field);
    // Types must match exactly, with no widening: reading an int field as a long fails just like a
    // missing field.
    if (found == fields.end() || (type != JavaType::Any && type != found->second.type)) {
        throw JavaError(fmt::format("java.lang.NoSuchFieldError: no field {} of type {} in {}",
                                    field, JavaTypeName(type), owner));
    }
    return found->second.value;
}

void FakeJavaRuntime::WriteField(Fields& fields, const std::string& owner, const std::string& field,
                                 JavaType type, JavaValue value) {
    const auto found = fields.find(field);
    // A write needs three things: the field exists, the requested type is its declared type or
    // Any, and the declared type accepts the value. With Any the value is still checked, and
    // nothing changes on failure.
    const bool fits = found != fields.end() &&
                      (type == JavaType::Any || type == found->second.type) &&
                      JavaTypeAccepts(found->second.type, value.Type());
    if (!fits) {
        throw JavaError(
            fmt::format("java.lang.NoSuchFieldError: no field {} of type {} in {}", field,
                        JavaTypeName(type == JavaType::Any ? value.Type() : type), owner));
    }
    found->second.value = std::move(value);
}

void FakeJavaRuntime::DeclareField(Fields& fields, const std::string& field, JavaType type,
                                   JavaValue initial) {
    if (initial.IsNull()) {
        initial = ZeroOf(type);  // a primitive field starts at zero, a reference at null
    }
    // Runs after the null was replaced, so an int field declared with null passes holding 0. Null
    // and Any are refused because a field needs a concrete type for later reads and writes to
    // match.
    if (type == JavaType::Null || type == JavaType::Any || !JavaTypeAccepts(type, initial.Type())) {
        throw std::invalid_argument(fmt::format("field {} cannot be declared {} holding {}", field,
                                                JavaTypeName(type), initial.ToString()));
    }
    // Declaring a field again replaces both its type and its value.
    fields[field] = Field{type, std::move(initial)};
}

void FakeJavaRuntime::MarkSecret(const std::string& className, const std::string& member) {
    const std::lock_guard lock(mutex_);
    secrets_.insert({className, member});
}

void FakeJavaRuntime::Log(JavaCallKind kind, std::string target, const std::string& member,
                          const JavaArgs& args) {
    bool secret = false;
    {
        // The lock covers only the lookup. It is released before the append, because the log's
        // observer runs there and may call back into the runtime.
        const std::lock_guard lock(mutex_);
        secret = secrets_.count({target, member}) > 0;
    }
    // One placeholder per argument keeps the count visible, so a marked call with two arguments
    // logs (<secret>, <secret>). The real values are not rendered at all.
    std::vector<std::string> rendered =
        secret ? std::vector<std::string>(args.size(), "<secret>") : Rendered(args);
    const GameClock::Stamp now = GameClock::Now();
    log_.Append(JavaCall{kind, std::move(target), member, std::move(rendered),
                         std::this_thread::get_id(), now.time, now.frame});
}

}  // namespace engine::java
