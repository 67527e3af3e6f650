#pragma once
// A timed list of pointer events that the frame loop plays (see TouchScriptPlayer):
//
//   { "events": [
//       { "frame": 10, "kind": "tap",  "target": "StartPanel/PlayButton" },
//       { "frame": 30, "kind": "down", "screen": [375, 400] },
//       { "frame": 31, "kind": "move", "world": [0.5, 2, 0] },
//       { "time": 1.5, "kind": "up" },
//       { "time": 2.0, "kind": "drag", "from": { "screen": [100, 600] },
//         "to": { "world": [1, -3, 0] }, "seconds": 0.5, "finger": 0 } ] }
//
// Each event has exactly one of "frame" (whole frames) or "time" (seconds of unscaled time),
// counted from the first frame the script plays, and one position: "screen" pixels (origin
// bottom-left), a "world" point converted through the main camera, or a "target" object by
// name or path, tapped at its centre. "up" may leave the position out. A "tap" presses on its
// frame and releases on the next; a "drag" presses at "from", moves toward "to" over "frames"
// or "seconds" (one move per frame) and releases on the frame after it arrives.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/TouchScriptEntry.h"
#include "platform/input/TouchScriptError.h"

namespace engine {

class TouchScript {
  public:
    TouchScript() = default;
    // Throws TouchScriptError naming `source` and the event for anything it cannot use.
    static TouchScript Parse(const nlohmann::json& document, std::string source = "touch script");
    // A script from the text of a file: one JSON document and nothing after it.
    static TouchScript ParseText(std::string_view text, std::string source = "touch script");
    static TouchScript Load(const std::filesystem::path& path);

    const std::string& source() const { return source_; }
    const std::vector<TouchScriptEntry>& entries() const { return entries_; }

  private:
    std::string source_;
    std::vector<TouchScriptEntry> entries_;
};

}  // namespace engine
