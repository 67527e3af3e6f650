/*
 * Reads the activity from the player class's static field on each call, keeping no copy here.
 */
#include "platform/java/CurrentActivity.h"

#include "platform/java/JavaClass.h"

namespace engine::java {

JavaObject CurrentActivity() {
    return JavaClass(kPlayerClassName).GetStatic<JavaObject>(kCurrentActivityField);
}

}  // namespace engine::java
