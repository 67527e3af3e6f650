// Touch scripts: reading, timing, drags, world and named positions, and replay.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Time.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputService.h"
#include "platform/input/TouchScriptPlayer.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using nlohmann::json;

namespace {

// Checks the way from a JSON touch script to the pointer state seen in each frame. Parse or Load
// turns the JSON into a script or throws TouchScriptError, a TouchScriptPlayer feeds the script to
// the input while frames run, and an InputRecorder keeps one PointerFrame per frame for the tests
// to compare. Recorder and player both start before the first frame runs, so entry i of a
// recording is frame i of the script. World positions and named targets depend on conversion
// functions that a test sets on InputService.
class TouchScriptTest : public enginetest::EngineTest {
  protected:
    InputService& input = InputService::Current();

    // Plays `events` for `frames` frames and returns what the input looked like each frame.
    std::vector<PointerFrame> Play(const json& events, int frames,
                                   TouchScriptPlayer** out = nullptr) {
        // The player is kept in a member so that a test can still ask for finished() or errors()
        // after this call. Playing again replaces it, which ends the life of a pointer handed out
        // earlier.
        player_ = std::make_unique<TouchScriptPlayer>(TouchScript::Parse({{"events", events}}));
        if (out) {
            *out = player_.get();
        }
        InputRecorder recorder;
        recorder.Start();
        player_->Play();
        Frames(frames);
        return recorder.frames();
    }

    // As a member of the derived fixture it is destroyed before the runtime, which belongs to the
    // base fixture.
    std::unique_ptr<TouchScriptPlayer> player_;
};

// Flattens the recording frame by frame and, within a frame, in touch order. Frames without
// touches add nothing, so the length counts touch samples, not frames: a drag that is released on
// frame 5 of a 7-frame run gives 6 entries.
std::vector<Vector2> TouchPositions(const std::vector<PointerFrame>& frames) {
    std::vector<Vector2> out;
    for (const auto& f : frames) {
        for (const auto& t : f.touches) {
            out.push_back(t.position);
        }
    }
    return out;
}

// Walks the recording in the same order as TouchPositions, so entry i of both lists describes the
// same touch sample.
std::vector<TouchPhase> Phases(const std::vector<PointerFrame>& frames) {
    std::vector<TouchPhase> out;
    for (const auto& f : frames) {
        for (const auto& t : f.touches) {
            out.push_back(t.phase);
        }
    }
    return out;
}

struct BadScript {
    const char* name;
    json event;
    const char* message;  // part of the expected error
};

// Needs no engine fixture, because parsing works without a runtime.
class BadScriptTable : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTable, IsRefusedWithAMessageNamingTheEvent) {
    // A valid tap goes first, so the bad event has to be reported as number 2. This shows that
    // events are counted from 1 and that the parser names the failing one, not just the file.
    const json doc = {{"events", json::array({{{"frame", 0}, {"kind", "tap"}, {"screen", {1, 1}}},
                                              GetParam().event})}};
    try {
        TouchScript::Parse(doc, "level1.json");
        FAIL() << "accepted";
    } catch (const TouchScriptError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("level1.json: event 2"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

// An event may break more than one rule, and then the expected text also fixes which is reported.
// misspelt_key has no usable position either, yet its message must name the unknown key.
// bad_finger leaves out the position without harm, since a release does not need one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScriptTable,
    ::testing::Values(
        BadScript{"unknown_kind", {{"frame", 1}, {"kind", "swipe"}, {"screen", {1, 1}}}, "swipe"},
        BadScript{"no_time", {{"kind", "down"}, {"screen", {1, 1}}}, "\"frame\" or \"time\""},
        BadScript{"two_times",
                  {{"frame", 1}, {"time", 1.0}, {"kind", "down"}, {"screen", {1, 1}}},
                  "exactly one"},
        BadScript{"fractional_frame",
                  {{"frame", 1.5}, {"kind", "down"}, {"screen", {1, 1}}},
                  "whole number"},
        BadScript{
            "negative_time", {{"time", -1}, {"kind", "down"}, {"screen", {1, 1}}}, "negative"},
        BadScript{"no_position", {{"frame", 1}, {"kind", "tap"}}, "needs a position"},
        BadScript{"two_positions",
                  {{"frame", 1}, {"kind", "tap"}, {"screen", {1, 1}}, {"target", "A"}},
                  "exactly one"},
        BadScript{"misspelt_key", {{"frame", 1}, {"kind", "tap"}, {"screeen", {1, 1}}}, "screeen"},
        BadScript{"short_vector", {{"frame", 1}, {"kind", "tap"}, {"screen", {1}}}, "[x, y]"},
        BadScript{"drag_without_duration",
                  {{"frame", 1},
                   {"kind", "drag"},
                   {"from", {{"screen", {0, 0}}}},
                   {"to", {{"screen", {9, 9}}}}},
                  "duration"},
        BadScript{"drag_of_zero_length",
                  {{"frame", 1},
                   {"kind", "drag"},
                   {"from", {{"screen", {0, 0}}}},
                   {"to", {{"screen", {9, 9}}}},
                   {"frames", 0}},
                  "above 0"},
        BadScript{"bad_finger", {{"frame", 1}, {"kind", "up"}, {"finger", 12}}, "finger"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchScriptFile, AMissingOrBrokenFileIsAClearError) {
    // A missing file and a broken one both end in TouchScriptError, so a caller has one type to
    // catch.
    EXPECT_THROW(TouchScript::Load("/nonexistent/touch.json"), TouchScriptError);
    const auto path = std::filesystem::temp_directory_path() / "broken_touch_script.json";
    // The stream is a temporary that closes at the end of this statement, so the cut-off JSON is
    // on disk before Load opens it.
    std::ofstream(path) << "{ \"events\": [ ";
    EXPECT_THROW(TouchScript::Load(path), TouchScriptError);
    std::filesystem::remove(path);
}

TEST_F(TouchScriptTest, FrameZeroIsTheFirstFramePlayedAndTapsReleaseOnTheNextFrame) {
    // The tap on frame 2 gives a press in frames[2] and a release in frames[3]. The check on
    // frames[1] catches a script that starts a frame early.
    const auto frames =
        Play(json::array({{{"frame", 2}, {"kind", "tap"}, {"screen", {40, 50}}}}), 5);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_FALSE(frames[1].mouseHeld);
    EXPECT_TRUE(frames[2].mouseDown);
    EXPECT_TRUE(frames[3].mouseUp);
    EXPECT_EQ(frames[2].mousePosition, (Vector2{40, 50}));
    EXPECT_TRUE(player_->finished());
    EXPECT_FALSE(player_->playing()) << "a finished player lets go of the input";
}

TEST_F(TouchScriptTest, ADragInFramesMovesEvenlyAndReleasesAfterArriving) {
    // Four frames divide the way to (40, 80) into steps of (10, 20). The press is on frame 0 at
    // the start and the last move arrives on frame 4. The release follows on frame 5 at the same
    // place, which is why (40, 80) appears twice.
    const auto frames = Play(json::array({{{"frame", 0},
                                           {"kind", "drag"},
                                           {"from", {{"screen", {0, 0}}}},
                                           {"to", {{"screen", {40, 80}}}},
                                           {"frames", 4}}}),
                             7);
    EXPECT_EQ(TouchPositions(frames),
              (std::vector<Vector2>{{0, 0}, {10, 20}, {20, 40}, {30, 60}, {40, 80}, {40, 80}}));
    EXPECT_EQ(Phases(frames),
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                       TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(TouchScriptTest, ADragInSecondsTakesOneMovePerFrameOnUnscaledTime) {
    Time::setTimeScale(0.0f);  // a paused game does not stop the finger
    const auto frames = Play(json::array({{{"time", 0.1},
                                           {"kind", "drag"},
                                           {"from", {{"screen", {0, 0}}}},
                                           {"to", {{"screen", {100, 0}}}},
                                           {"seconds", 0.4}}}),
                             40, nullptr);
    const auto xs = TouchPositions(frames);
    ASSERT_GE(xs.size(), 3u);
    EXPECT_EQ(xs.front().x, 0.0f);
    EXPECT_EQ(xs.back().x, 100.0f);
    // 0.4 s at 60 frames per second: 24 moves after the press, then the release.
    EXPECT_EQ(xs.size(), 26u);
    // Entry 0 is the press, so entry 12 is the twelfth of 24 moves: 100 * 12 / 24 = 50. The
    // tolerance covers rounding in the summed frame times.
    EXPECT_NEAR(xs[12].x, 50.0f, 0.01f);
    EXPECT_TRUE(player_->finished());
}

TEST_F(TouchScriptTest, WorldPositionsGoThroughTheCameraConversion) {
    // A plain conversion with 100 pixels per unit around (375, 667), so (1, -2) becomes (100 +
    // 375, -200 + 667) = (475, 467).
    input.worldToScreen = [](Vector3 w) { return Vector2{w.x * 100 + 375, w.y * 100 + 667}; };
    const auto frames = Play(json::array({{{"frame", 0}, {"kind", "down"}, {"world", {1, -2, 0}}},
                                          {{"frame", 1}, {"kind", "up"}}}),
                             2);
    EXPECT_EQ(frames[0].mousePosition, (Vector2{475, 467}));
}

TEST_F(TouchScriptTest, AWorldDragFollowsTheWorldPathWhileTheCameraMoves) {
    float cameraY = 0;
    // cameraY is captured by reference, so each conversion uses the camera's place at that moment.
    input.worldToScreen = [&](Vector3 w) { return Vector2{w.x, w.y - cameraY}; };
    auto* scroller = Make("camera")->AddComponent<enginetest::Recorder>();
    scroller->onCallback = [&](enginetest::Recorder&, const std::string& what) {
        if (what == "Update") {
            // The camera moves in Update, after the frame's input has been sampled, so a move
            // takes effect on the next frame's conversion. Frame 1 gives -20 + 10 = -10 and frame
            // 2 gives -40 + 20 = -20. Converting both ends once at the start would give -20 and
            // -40 instead.
            cameraY -= 10;
        }
    };
    const auto frames = Play(json::array({{{"frame", 0},
                                           {"kind", "drag"},
                                           {"from", {{"world", {0, 0}}}},
                                           {"to", {{"world", {0, -40}}}},
                                           {"frames", 2}}}),
                             3);
    // World y 0, −20, −40 seen from a camera that dropped by 0, 10 and 20.
    EXPECT_EQ(TouchPositions(frames), (std::vector<Vector2>{{0, 0}, {0, -10}, {0, -20}}));
}

TEST_F(TouchScriptTest, AWorldPositionWithoutAConversionIsReportedAndSkipped) {
    TouchScriptPlayer* player = nullptr;
    // No worldToScreen is set here, so the tap cannot be placed. The player keeps the problem in
    // errors() instead of throwing, and the text gives the event's number, kind and frame.
    const auto frames =
        Play(json::array({{{"frame", 0}, {"kind", "tap"}, {"world", {0, 0, 0}}}}), 2, &player);
    EXPECT_FALSE(frames[0].mouseHeld);
    ASSERT_EQ(player->errors().size(), 1u);
    EXPECT_NE(player->errors()[0].find("event 1 (tap at frame 0)"), std::string::npos);
}

TEST_F(TouchScriptTest, TargetsResolveByNameThroughTheInterfaceOrTheCamera) {
    Make("Button");
    GameObject* pad = Make("FinishPad");
    pad->transform().setPosition({3, 4, 0});
    // An empty result means that the object is not part of the interface. The player then takes
    // the object's world position through worldToScreen, which puts FinishPad at (3, 4).
    input.objectToScreen = [](const GameObject& go) -> std::optional<Vector2> {
        if (go.name() == "Button") {
            return Vector2{200, 300};
        }
        return std::nullopt;
    };
    input.worldToScreen = [](Vector3 w) { return Vector2{w.x, w.y}; };
    TouchScriptPlayer* player = nullptr;
    // The taps are two frames apart, so each has its press and release to itself. The third target
    // matches no object and must cost one error and no press, while the two before it play
    // normally.
    const auto frames = Play(json::array({{{"frame", 0}, {"kind", "tap"}, {"target", "Button"}},
                                          {{"frame", 2}, {"kind", "tap"}, {"target", "FinishPad"}},
                                          {{"frame", 4}, {"kind", "tap"}, {"target", "Nobody"}}}),
                             6, &player);
    EXPECT_EQ(frames[0].mousePosition, (Vector2{200, 300}));
    EXPECT_EQ(frames[2].mousePosition, (Vector2{3, 4}));
    EXPECT_FALSE(frames[4].mouseDown);
    ASSERT_EQ(player->errors().size(), 1u);
    EXPECT_NE(player->errors()[0].find("'Nobody'"), std::string::npos);
}

// Mixes frame and time stamps with two overlapping fingers. At 60 frames per second finger 1 goes
// down around frame 3 and stays down until frame 14, while the default finger taps on frame 1 and
// drags from frame 5.
json ReplayScript() {
    return json::parse(R"({ "events": [
        { "frame": 1, "kind": "tap", "screen": [10, 10] },
        { "time": 0.05, "kind": "down", "screen": [100, 100], "finger": 1 },
        { "frame": 5, "kind": "drag", "from": { "screen": [300, 300] },
          "to": { "screen": [330, 270] }, "frames": 3 },
        { "time": 0.2, "kind": "move", "screen": [120, 90], "finger": 1 },
        { "frame": 14, "kind": "up", "finger": 1 } ] })");
}

// Each call builds a runtime of its own, so nothing carries over from one run to the next. The
// tests that use it do without the fixture, which would keep a second runtime alive beside this
// one. The runtime is declared first and so is destroyed last, after the player and the recorder.
std::vector<PointerFrame> RecordRun(const json& script, int frames) {
    Runtime runtime;
    TouchScriptPlayer player(TouchScript::Parse(script));
    InputRecorder recorder;
    recorder.Start();
    player.Play();
    runtime.RunFrames(frames);
    return recorder.frames();
}

TEST(TouchScriptReplay, TheSameScriptGivesTheSamePointerStatesFrameForFrame) {
    const auto first = RecordRun(ReplayScript(), 20);
    const auto second = RecordRun(ReplayScript(), 20);
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first[1].mouseDown);
    // The drag starts on frame 5, arrives on frame 8 and is released on frame 9, so by frame 10
    // its touch has left the list.
    EXPECT_EQ(first[10].touches.size(), 1u) << "only finger 1 is down between the gestures";
}

TEST(TouchScriptReplay, ARecordingTurnedIntoAScriptReplaysTheSameTouches) {
    const auto original = RecordRun(ReplayScript(), 20);
    // Declared outside the block because its recording is turned into a script after the first
    // runtime has gone.
    InputRecorder copy;
    {
        // These are the steps of RecordRun, written out because the recorder itself is needed and
        // RecordRun returns only its frames. The block destroys this runtime before RecordRun
        // creates the next.
        Runtime runtime;
        TouchScriptPlayer player(TouchScript::Parse(ReplayScript()));
        copy.Start();
        player.Play();
        runtime.RunFrames(20);
        copy.Stop();
    }
    const auto replayed = RecordRun(copy.ToTouchScript(), 20);
    // Stops the test on a mismatch, since the loop indexes replayed up to the size of original.
    ASSERT_EQ(replayed.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        // Compares the touches alone, not whole frames as the test above does, because touches are
        // what the script made from the recording has to reproduce.
        EXPECT_EQ(replayed[i].touches, original[i].touches) << "frame " << i;
    }
}

}  // namespace
