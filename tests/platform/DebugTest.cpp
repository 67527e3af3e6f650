/*
 * Follows log calls from the static Debug functions to the sink and mirrors, and checks level,
 * text and order on the way. The sink, the on/off switch and the mirrors are state shared by the
 * whole process, so the tests undo what they change. A LogCapture takes the sink's place for its
 * scope and puts the earlier one back. A line reaches the sink first and the mirrors next, and
 * with the switch off neither gets it.
 */
#include "platform/engine/Debug.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/ConsoleLogSink.h"
#include "platform/engine/LogCapture.h"

namespace engine {
namespace {

// Counts how often it is formatted, to prove that a silenced log formats nothing.
struct CountedArgument {
    // A pointer, so copies made on the way to the formatter still count into the test's own
    // variable. That variable must outlive the log call.
    int* formatted;
};

}  // namespace
}  // namespace engine

// A specialisation has to stand outside namespace engine and before the first call that formats
// the type, which is why the namespaces are closed and opened again around it.
template <>
struct fmt::formatter<engine::CountedArgument> : fmt::formatter<std::string_view> {
    // The method is const and so is the argument, yet the count can rise because it lies behind
    // the pointer. Parsing of the format text is inherited from the string_view formatter.
    auto format(const engine::CountedArgument& argument, fmt::format_context& context) const {
        ++*argument.formatted;
        return fmt::formatter<std::string_view>::format("counted", context);
    }
};

namespace engine {
namespace {

// Puts the log switch back after a test that turns it off.
class EnabledGuard {
  public:
    // Only remembers the switch; the test turns it off itself. The destructor also runs when a
    // fatal assertion leaves the test early, so later tests do not start with a silent log.
    EnabledGuard() : was_(Debug::enabled()) {}
    ~EnabledGuard() { Debug::SetEnabled(was_); }
    EnabledGuard(const EnabledGuard&) = delete;
    EnabledGuard& operator=(const EnabledGuard&) = delete;

  private:
    bool was_;
};

TEST(DebugTest, EveryVariantReachesTheSinkAtItsLevelInOrder) {
    const LogCapture capture;
    Debug::Log("plain info");
    Debug::LogWarning("警告: 内容");
    Debug::LogError("error text");
    Debug::Logf("{}_{}", 25, 3);
    Debug::LogWarningf("value {:.1f}", 2.5);
    Debug::LogErrorf("{} failed", "登录");
    Debug::LogAt(LogLevel::Warning, "explicit level");

    const std::vector<LogLine> expected{
        {LogLevel::Info, "plain info"},        {LogLevel::Warning, "警告: 内容"},
        {LogLevel::Error, "error text"},       {LogLevel::Info, "25_3"},
        {LogLevel::Warning, "value 2.5"},      {LogLevel::Error, "登录 failed"},
        {LogLevel::Warning, "explicit level"},
    };
    EXPECT_EQ(capture.lines(), expected);
    EXPECT_EQ(capture.count(LogLevel::Warning), 3u);
    EXPECT_TRUE(capture.contains("内容"));
    // contains looks for a part of a line, hasLine for the whole of it: "fail" is found in the
    // error "登录 failed", while "25" does not match the line "25_3".
    EXPECT_TRUE(capture.contains(LogLevel::Error, "fail"));
    EXPECT_FALSE(capture.contains(LogLevel::Info, "fail"));
    EXPECT_TRUE(capture.hasLine(LogLevel::Info, "25_3"));
    EXPECT_FALSE(capture.hasLine(LogLevel::Info, "25"));
}

TEST(DebugTest, SwitchedOffLogEmitsFormatsAndMirrorsNothing) {
    const EnabledGuard guard;
    const LogCapture capture;
    int mirrored = 0;
    const Debug::MirrorId mirror =
        Debug::AddMirror([&mirrored](LogLevel, std::string_view) { ++mirrored; });
    int formatted = 0;

    Debug::SetEnabled(false);
    EXPECT_FALSE(Debug::enabled());
    Debug::Log("silent");
    Debug::LogError("silent error");
    // The text would be thrown away anyway; the counter left at 0 shows that the switch is tested
    // before any formatting.
    Debug::LogErrorf("{}", CountedArgument{&formatted});
    EXPECT_EQ(capture.count(), 0u);
    EXPECT_EQ(mirrored, 0);
    EXPECT_EQ(formatted, 0);

    Debug::SetEnabled(true);
    Debug::Logf("{}", CountedArgument{&formatted});
    // One formatting serves both the sink and the mirror. It also shows that the counter works,
    // without which the 0 above would prove nothing.
    EXPECT_EQ(formatted, 1);
    EXPECT_TRUE(capture.hasLine(LogLevel::Info, "counted"));
    EXPECT_EQ(mirrored, 1);
    // The mirror holds a reference to a local variable, so it must be gone before the test
    // returns.
    Debug::RemoveMirror(mirror);
}

TEST(DebugTest, CapturesNestAndPutThePreviousSinkBack) {
    const std::shared_ptr<LogSink> original = Debug::sink();
    {
        const LogCapture outer;
        Debug::Log("to outer");
        {
            const LogCapture inner;
            Debug::Log("to inner");
            EXPECT_EQ(inner.count(), 1u);
        }
        Debug::Log("outer again");
        EXPECT_EQ(outer.lines(), (std::vector<LogLine>{{LogLevel::Info, "to outer"},
                                                       {LogLevel::Info, "outer again"}}));
    }
    // Compares the pointers: the very same sink must be back, not merely one of the same kind.
    EXPECT_EQ(Debug::sink(), original);
}

TEST(DebugTest, NullSinkPutsTheConsoleBack) {
    const LogCapture capture;
    // SetSink gives back the sink it replaces, here the capture's own, which is handed in again
    // below so that the capture ends as it began.
    const std::shared_ptr<LogSink> captureSink = Debug::SetSink(nullptr);
    EXPECT_NE(Debug::sink(), nullptr);
    EXPECT_NE(Debug::sink(), captureSink);
    Debug::SetSink(captureSink);
}

TEST(DebugTest, ConsoleSinkWritesOneTaggedLinePerMessage) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    {
        ConsoleLogSink console(stream);
        console.Write(LogLevel::Info, "clicked");
        console.Write(LogLevel::Warning, "JvqLogWaring:x");
        console.Write(LogLevel::Error, "网络错误");
    }
    std::rewind(stream);
    std::string written;
    char buffer[256];
    // fread gives 0 at the end of the data, which ends the loop.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, stream)) {
        written.append(buffer, n);
    }
    std::fclose(stream);
    EXPECT_EQ(written, "[info] clicked\n[warning] JvqLogWaring:x\n[error] 网络错误\n");
}

TEST(DebugTest, MirrorsSeeEveryLineAndCannotLoopByLogging) {
    const LogCapture capture;
    std::vector<LogLine> seen;
    const Debug::MirrorId mirror = Debug::AddMirror([&seen](LogLevel level, std::string_view text) {
        seen.push_back({level, std::string(text)});
        Debug::Log("mirror saw a line");  // must reach the sink once, not come back here
    });
    Debug::LogWarning("first");
    Debug::LogError("second");
    Debug::RemoveMirror(mirror);
    Debug::Log("after removal");

    EXPECT_EQ(seen,
              (std::vector<LogLine>{{LogLevel::Warning, "first"}, {LogLevel::Error, "second"}}));
    // The sink gets each line before the mirror's own answer to it. Two warnings or errors thus
    // make four lines, and the one logged after removal draws no answer.
    EXPECT_EQ(capture.lines(), (std::vector<LogLine>{{LogLevel::Warning, "first"},
                                                     {LogLevel::Info, "mirror saw a line"},
                                                     {LogLevel::Error, "second"},
                                                     {LogLevel::Info, "mirror saw a line"},
                                                     {LogLevel::Info, "after removal"}}));
    // 0 stands for no mirror.
    EXPECT_EQ(Debug::AddMirror(Debug::Mirror{}), 0u);  // an empty mirror is refused
}

TEST(DebugTest, ExceptionsLogTheirOriginAndMessageAtErrorLevel) {
    const LogCapture capture;
    // With an origin the text is "origin: message"; with an empty one, as in the next call, the
    // separator goes too.
    Debug::LogException(std::runtime_error("连接超时"), "[CrossPromotion] Start");
    Debug::LogException(std::invalid_argument("bad value"), "");
    EXPECT_EQ(capture.lines(),
              (std::vector<LogLine>{{LogLevel::Error, "[CrossPromotion] Start: 连接超时"},
                                    {LogLevel::Error, "bad value"}}));
}

TEST(DebugTest, LinesFromManyThreadsAllArriveWhole) {
    const LogCapture capture;
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 250;
    {
        // A jthread joins in its destructor, so the end of this block waits for all writers before
        // the lines are read.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value because the loop changes it while the threads run.
            threads.emplace_back([t] {
                for (int i = 0; i < kLinesEach; ++i) {
                    Debug::Logf("thread {} line {}", t, i);
                }
            });
        }
    }
    const std::vector<LogLine> lines = capture.lines();
    // 4 threads with 250 lines each must give 1000 entries; a lost line would lower the count.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));
    EXPECT_TRUE(capture.hasLine(LogLevel::Info, "thread 3 line 249"));
}

}  // namespace
}  // namespace engine
