#pragma once
#include <string_view>

#include "core/Singleton.h"

namespace BaseSpace {

// Connects the ad kit's loggers to the engine log. Running Init again replaces the sinks with
// equal ones.
class LogManager : public Singleton<LogManager> {
  public:
    static constexpr std::string_view kTypeName = "BaseSpace.LogManager";
    void Init() override;
};

}  // namespace BaseSpace
