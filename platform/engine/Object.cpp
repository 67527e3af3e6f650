/*
 * Gives every object, copies included, its own liveness flag and the next atomic id; destruction
 * clears the flag.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<LifeToken>()), instanceId_(nextInstanceId++) {}

Object::Object(CopyTag) : Object() {}

Object::~Object() {
    MarkDead();
}

void Object::MarkDead() {
    const_cast<LifeToken&>(*life_).alive = false;
}

}  // namespace engine
