/*
 * Turns a JSON touch script into a checked list of entries. Load reads the file and hands its text
 * to ParseText, which parses the JSON and passes the document to Parse, which builds an
 * EntryReader for each array element in turn. The first problem throws TouchScriptError, so a
 * caller gets either a whole script or none. Limits and shapes are checked here, and the player
 * relies on them when it divides by a duration or compares frame counts.
 */
#include "platform/input/TouchScript.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

namespace engine {

namespace {

using nlohmann::json;

// The largest start or duration a script may give: frame counts stay within int and seconds
// within what a double counts exactly in frames, so nothing overflows when they are used.
constexpr double kMaxFrames = std::numeric_limits<std::int32_t>::max();
constexpr double kMaxSeconds = 1e7;  // about 116 days
// Applies to the magnitude of each coordinate. It is tested on the double, since a finite value
// such as 1e300 would not fit the float it is stored in.
constexpr double kMaxCoordinate = 1e9;

// Checks and converts one event. It keeps references to the JSON and the source name, so it must
// not outlive them; Parse uses it as a temporary within a single expression.
class EntryReader {
  public:
    EntryReader(const json& j, int index, const std::string& source)
        : j_(j), index_(index), source_(source) {}

    // Counts events from 1 in the message, so index 0 reads as "event 1". Because it never
    // returns, the code after a failed check may rely on that check, for instance when it
    // dereferences an iterator.
    [[noreturn]] void Fail(const std::string& what) const {
        throw TouchScriptError(source_ + ": event " + std::to_string(index_ + 1) + ": " + what);
    }

    // The kind is read first because it decides which keys are allowed and which are required.
    TouchScriptEntry Read() const {
        if (!j_.is_object()) {
            Fail("expected an object");
        }
        TouchScriptEntry e;
        e.index = index_;
        e.kind = ReadKind();
        // Runs before the values are read, so a misspelt "frame" is reported as an unexpected key
        // and not as a missing start.
        CheckKeys(e.kind);
        e.at = ReadTime("frame", "time", "a start: \"frame\" or \"time\"");
        e.finger = ReadFinger();
        if (e.kind == TouchScriptKind::Drag) {
            e.from = ReadPoint(Member("from"), "from");
            e.to = ReadPoint(Member("to"), "to");
            e.duration = ReadTime("frames", "seconds", "a duration: \"frames\" or \"seconds\"");
            // ReadTime lets 0 through, which is fine for a start, but the player divides by the
            // duration.
            if (e.duration.value <= 0.0) {
                Fail("a drag needs a duration above 0");
            }
        } else if (HasPoint()) {
            e.hasPoint = true;
            // Outside a drag the position key sits beside "kind", so the event itself is the
            // object to read.
            e.point = ReadPoint(j_, "the event");
        } else if (e.kind != TouchScriptKind::Up) {
            // Only "up" gets past without a position; hasPoint then stays false and the finger
            // lifts where it is.
            Fail("needs a position: \"screen\", \"world\" or \"target\"");
        }
        return e;
    }

  private:
    TouchScriptKind ReadKind() const {
        const auto it = j_.find("kind");
        if (it == j_.end() || !it->is_string()) {
            Fail("needs a \"kind\": down, move, up, tap or drag");
        }
        const std::string k = it->get<std::string>();
        if (k == "down") {
            return TouchScriptKind::Down;
        }
        if (k == "move") {
            return TouchScriptKind::Move;
        }
        if (k == "up") {
            return TouchScriptKind::Up;
        }
        if (k == "tap") {
            return TouchScriptKind::Tap;
        }
        if (k == "drag") {
            return TouchScriptKind::Drag;
        }
        Fail("unknown kind '" + k + "' (down, move, up, tap or drag)");
    }

    // A drag takes its positions inside "from" and "to", so "screen" directly on it is refused,
    // just as "seconds" is on a tap.
    void CheckKeys(TouchScriptKind kind) const {
        std::set<std::string> allowed = {"kind", "frame", "time", "finger"};
        if (kind == TouchScriptKind::Drag) {
            allowed.insert({"from", "to", "frames", "seconds"});
        } else {
            allowed.insert({"screen", "world", "target"});
        }
        for (const auto& [key, value] : j_.items()) {
            if (!allowed.count(key)) {
                Fail("unexpected key \"" + key + "\"");
            }
        }
    }

    // Returns a reference into the document, not a copy.
    const json& Member(const char* key) const {
        const auto it = j_.find(key);
        if (it == j_.end()) {
            Fail(std::string("a drag needs \"") + key + "\"");
        }
        return *it;
    }

    // Serves both starts and durations: the two keys name the same quantity in frames or in
    // seconds, and the one present sets inFrames.
    TouchScriptTime ReadTime(const char* framesKey, const char* secondsKey,
                             const std::string& what) const {
        const bool hasFrames = j_.contains(framesKey);
        const bool hasSeconds = j_.contains(secondsKey);
        // Equal flags mean that both keys are given or neither is; both cases are errors.
        if (hasFrames == hasSeconds) {
            Fail("needs exactly one of " + what);
        }
        TouchScriptTime t;
        t.inFrames = hasFrames;
        const std::string key = hasFrames ? framesKey : secondsKey;
        const json& v = j_.at(key);
        // Frames must be written as an integer: 10 passes but 10.0 does not. Seconds may be
        // either.
        if (hasFrames ? !v.is_number_integer() : !v.is_number()) {
            Fail("\"" + key + "\" must be " + (hasFrames ? "a whole number" : "a number"));
        }
        t.value = v.get<double>();
        if (!std::isfinite(t.value) || t.value < 0.0) {
            Fail("\"" + key + "\" must not be negative");
        }
        // The limit itself is allowed: frame 2147483647 passes and 2147483648 fails.
        const double limit = hasFrames ? kMaxFrames : kMaxSeconds;
        if (t.value > limit) {
            Fail("\"" + key + "\" is too large (at most " + json(limit).dump() + ")");
        }
        return t;
    }

    int ReadFinger() const {
        const auto it = j_.find("finger");
        if (it == j_.end()) {
            return 0;
        }
        // Compared as the number written, so that 4294967296 is not read as finger 0.
        const bool inRange = it->is_number_unsigned() ? it->get<std::uint64_t>() <= 9
                             : it->is_number_integer()
                                 ? it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() <= 9
                                 : false;
        // Fractions, even 1.0, and values that are not numbers also end up here.
        if (!inRange) {
            Fail("\"finger\" must be a whole number from 0 to 9");
        }
        return static_cast<int>(it->get<std::int64_t>());
    }

    bool HasPoint() const {
        return j_.contains("screen") || j_.contains("world") || j_.contains("target");
    }

    // Reads a position from the event itself or from a drag's "from" or "to"; `where` only names
    // the place in messages.
    TouchScriptPoint ReadPoint(const json& p, const std::string& where) const {
        if (!p.is_object()) {
            Fail(where + " must be an object with \"screen\", \"world\" or \"target\"");
        }
        const int given =
            int(p.contains("screen")) + int(p.contains("world")) + int(p.contains("target"));
        // CheckKeys allows all three keys together, so a choice of two, such as "screen" with
        // "world", is caught here.
        if (given != 1) {
            Fail(where + " needs exactly one of \"screen\", \"world\" or \"target\"");
        }
        TouchScriptPoint point;
        if (p.contains("target")) {
            const json& t = p.at("target");
            if (!t.is_string() || t.get<std::string>().empty()) {
                Fail("\"target\" must be an object name or path");
            }
            point.space = TouchScriptPoint::Space::Target;
            point.target = t.get<std::string>();
            return point;
        }
        const bool world = p.contains("world");
        point.space = world ? TouchScriptPoint::Space::World : TouchScriptPoint::Space::Screen;
        // A screen position must have two numbers, while a world point may have two or three.
        point.value =
            ReadVector(p.at(world ? "world" : "screen"), world ? 3 : 2, world ? "world" : "screen");
        return point;
    }

    Vector3 ReadVector(const json& v, std::size_t max, const char* key) const {
        if (!v.is_array() || v.size() < 2 || v.size() > max) {
            Fail(std::string("\"") + key + "\" must be [x, y" + (max == 3 ? "(, z)" : "") + "]");
        }
        // A world point given as [x, y] keeps z at 0.
        float c[3] = {0.0f, 0.0f, 0.0f};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) {
                Fail(std::string("\"") + key + "\" must hold numbers");
            }
            if (std::fabs(v[i].get<double>()) > kMaxCoordinate) {
                Fail(std::string("\"") + key + "\" holds a number too large for a position");
            }
            c[i] = v[i].get<float>();
        }
        return {c[0], c[1], c[2]};
    }

    const json& j_;
    int index_;
    const std::string& source_;
};

}  // namespace

// Accepts either an object with an "events" array or the bare array. An empty array gives a script
// without entries.
TouchScript TouchScript::Parse(const nlohmann::json& document, std::string source) {
    TouchScript script;
    // Moved first, so from here on messages must use script.source_ and not the parameter.
    script.source_ = std::move(source);
    const json* events = &document;
    if (document.is_object()) {
        const auto it = document.find("events");
        if (it == document.end()) {
            throw TouchScriptError(script.source_ + ": expected an \"events\" array");
        }
        events = &*it;
    }
    if (!events->is_array()) {
        throw TouchScriptError(script.source_ + ": \"events\" must be an array");
    }
    for (std::size_t i = 0; i < events->size(); ++i) {
        // The array position becomes the entry's index, so entries_[i].index equals i. The player
        // uses that index to find its started flag.
        script.entries_.push_back(
            EntryReader((*events)[i], static_cast<int>(i), script.source_).Read());
    }
    return script;
}

TouchScript TouchScript::ParseText(std::string_view text, std::string source) {
    json document;
    try {
        // The whole text is one document: anything after it is an error, not ignored.
        document = json::parse(text);
    } catch (const json::exception& error) {
        // Parse errors, and numbers too large for any type (out_of_range).
        throw TouchScriptError(source + ": not valid JSON: " + error.what());
    }
    // The name is moved only here, because the handler above still needs it for its message.
    return Parse(document, std::move(source));
}

TouchScript TouchScript::Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw TouchScriptError(path.string() + ": cannot open the touch script");
    }
    // Stream buffer iterators keep whitespace and line breaks as they are. An empty file gives
    // empty text, which ParseText refuses as invalid JSON.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseText(text, path.string());
}

}  // namespace engine
