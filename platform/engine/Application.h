/*
 * Static shortcuts to state held elsewhere: the frame rate, build kind, quit request and thread
 * test go to the current Runtime, the version and identifier to SystemInfo. Nothing is stored
 * here, so the former need a current runtime.
 */
#pragma once
#include <string>

#include "platform/engine/Runtime.h"
#include "platform/engine/SystemInfo.h"

namespace engine {

// Application-wide settings of the running engine.
class Application {
  public:
    static int targetFrameRate() { return Runtime::Current().time().targetFrameRate; }
    static void setTargetFrameRate(int fps) { Runtime::Current().time().targetFrameRate = fps; }
    static bool isDevelopmentBuild() { return Runtime::Current().developmentBuild(); }
    static void Quit() { Runtime::Current().RequestQuit(); }
    static bool IsMainThread() { return Runtime::Current().IsMainThread(); }
    static const std::string& version() { return SystemInfo::applicationVersion(); }
    static const std::string& identifier() { return SystemInfo::applicationIdentifier(); }
};

}  // namespace engine
