#pragma once
#include <string>

namespace engine {

// The culture the device runs in, as the platform reports it: a language and region name such
// as "en-US", or "" for the invariant culture. Headless runs and tests set it.
class CultureInfo {
  public:
    static const std::string& CurrentCultureName() { return State(); }
    static void SetCurrentCultureName(std::string name) { State() = std::move(name); }

  private:
    static std::string& State() {
        static std::string name = "en-US";
        return name;
    }
};

}  // namespace engine
