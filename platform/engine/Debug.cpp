#include "platform/engine/Debug.h"

#include <cstdio>

namespace engine {
namespace {
bool on = true;
}
void Debug::Log(std::string_view t) {
    if (on)
        std::printf("[info] %.*s\n", int(t.size()), t.data());
}
void Debug::LogWarning(std::string_view t) {
    if (on)
        std::printf("[warning] %.*s\n", int(t.size()), t.data());
}
void Debug::LogError(std::string_view t) {
    if (on)
        std::printf("[error] %.*s\n", int(t.size()), t.data());
}
void Debug::LogException(const std::exception& e, std::string_view origin) {
    LogError(std::string(origin) + ": " + e.what());
}
void Debug::SetEnabled(bool v) {
    on = v;
}
bool Debug::enabled() {
    return on;
}
}  // namespace engine
