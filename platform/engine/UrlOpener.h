#pragma once
// The device's URL opener ("market://details?id=...", web pages, deep links). Nothing is
// launched here: every URL handed over is recorded for the run, in order, so tests and the
// headless runner can see what the game asked to open.
#include <string>
#include <vector>

#include "platform/engine/Runtime.h"

namespace engine {

class UrlOpener : public RuntimeService {
  public:
    explicit UrlOpener(Runtime&) {}

    // Hands `url` to the opener of the running engine; it is logged as "open URL: <url>".
    static void OpenURL(const std::string& url);

    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace engine
