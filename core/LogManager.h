#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "core/Singleton.h"

namespace BaseSpace {

// Connects the ad kit's loggers to the engine log. Running Init again replaces the sinks with
// equal ones.
class LogManager : public Singleton<LogManager> {
  public:
    static constexpr std::string_view kTypeName = "BaseSpace.LogManager";
    using Connector = std::function<void()>;

    // Connects every registered logger first (in registration order), then JvqLog's sinks.
    void Init() override;

    // Loggers of libraries above this one (the native-ad HTTP client) register how they are
    // connected; Init runs it. Registering the same logger twice connects it twice.
    static void AddConnector(Connector connect);

  private:
    static std::vector<Connector>& Connectors();
};

}  // namespace BaseSpace
