/*
 * Exercises the file helper and the public-address lookup against real files and scripted network
 * replies. Each test gets its own empty directory, in which texts are written and read back as
 * tasks that the fixture waits for. The length check compares a local file with the Content-Length
 * a URL announces, and is tried both through shared flags and as a blocking call on a worker
 * thread. The address tests swap the reply behind one URL and expect an empty text whenever no
 * usable answer comes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ads/native/FileTool.h"
#include "ads/native/NetWorkTool.h"
#include "platform/engine/Random.h"
#include "tests/ads/native/NativeAdsTest.h"

namespace {

using BrindlewickInternelSDK::FileTool;
using engine::LogLevel;
using nativetest::ScriptedReply;

class DeviceToolsTest : public nativetest::NativeAdsTest {
  protected:
    std::filesystem::path dir;

    // The process id and the test name keep parallel runs apart. Clearing the directory first
    // removes what an aborted run with the same id may have left, so a "missing" file really is
    // missing.
    void SetUp() override {
        NativeAdsTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("ravo-files-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        NativeAdsTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    // Binary mode keeps the bytes as stored, and the empty braces stand for the end-of-stream
    // iterator. A file that cannot be opened gives an empty string.
    static std::string Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(DeviceToolsTest, TextFilesAreUtf16LittleEndianWithoutAMark) {
    const auto path = dir / "a.txt";
    auto write = FileTool::WriteTextAsync(path, "h\xC3\xA9\xF0\x9F\x98\x80");
    Await(write);
    // The length 8 is needed because the literal holds zero bytes. U+1F600 less 0x10000 is 0xF600,
    // which splits into D83D and DE00, stored low byte first as 3D D8 00 DE.
    EXPECT_EQ(Bytes(path), std::string("h\0\xE9\0\x3D\xD8\x00\xDE", 8));
    auto read = FileTool::ReadTextAsync(path);
    EXPECT_EQ(Await(read), "h\xC3\xA9\xF0\x9F\x98\x80");
}

// The first text takes 12 bytes and the second 6, so a write that did not truncate would read back
// as "xyzdef".
TEST_F(DeviceToolsTest, WritingAShorterTextReplacesTheWholeFile) {
    const auto path = dir / "b.txt";
    auto longer = FileTool::WriteTextAsync(path, "abcdef");
    Await(longer);
    auto shorter = FileTool::WriteTextAsync(path, "xyz");
    Await(shorter);
    auto read = FileTool::ReadTextAsync(path);
    EXPECT_EQ(Await(read), "xyz");
}

TEST_F(DeviceToolsTest, ACharacterAcrossTheReadBufferStaysWhole) {
    // 2047 letters fill 4094 bytes; the emoji's surrogate pair then straddles the 4096-byte
    // read, and so does the Chinese letter after further padding.
    std::string text(2047, 'a');
    text += "\xF0\x9F\x98\x80";
    text += std::string(2047, 'b');
    text += "\xE4\xB8\xAD";
    const auto path = dir / "c.txt";
    auto write = FileTool::WriteTextAsync(path, text);
    Await(write);
    auto read = FileTool::ReadTextAsync(path);
    EXPECT_EQ(Await(read), text);
}

// Three outcomes are kept apart: ProcessReadAsync gives an empty text for a missing file and no
// value for a path it cannot read, logging one error each time, while ReadTextAsync faults its
// task.
TEST_F(DeviceToolsTest, MissingAndUnreadableFiles) {
    auto missing = FileTool::Instance().ProcessReadAsync(dir / "none.txt");
    EXPECT_EQ(Await(missing), "");
    EXPECT_TRUE(log.hasLine(LogLevel::Error, "file not found: " + (dir / "none.txt").string()));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);

    std::filesystem::create_directories(dir / "folder");
    auto unreadable = FileTool::Instance().ProcessReadAsync(dir / "folder");
    EXPECT_EQ(Await(unreadable), std::nullopt);
    EXPECT_EQ(log.count(LogLevel::Error), 2u);

    auto raw = FileTool::ReadTextAsync(dir / "none.txt");
    ASSERT_TRUE(Until([&] { return raw.IsCompleted(); }));
    EXPECT_TRUE(raw.IsFaulted());
}

TEST_F(DeviceToolsTest, SizeCheckAgainstTheAnnouncedLength) {
    const auto path = dir / "d.bin";
    std::ofstream(path, std::ios::binary) << "12345";
    network->Script("http://127.0.0.1/same",
                    ScriptedReply::Respond(200, "", {{"Content-Length", "5"}}));
    network->Script("http://127.0.0.1/other",
                    ScriptedReply::Respond(200, "", {{"Content-Length", "9"}}));
    network->Script("http://127.0.0.1/none", ScriptedReply::Respond(200, ""));

    struct Case {
        const char* url;
        bool equal;
    };
    for (const Case c : {Case{"http://127.0.0.1/same", true}, Case{"http://127.0.0.1/other", false},
                         Case{"http://127.0.0.1/none", false}}) {
        auto state = std::make_shared<BrindlewickInternelSDK::asyncState>();
        // The call returns false even when the lengths match, because the verdict comes later
        // through the state object: isDone says that it is there, state says what it is.
        EXPECT_FALSE(FileTool::Instance().CheckLoaclFileState(path, c.url, state));
        // The answer arrives on the transport's thread; this thread only reads the flags.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!state->isDone.load() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(state->isDone.load()) << c.url;
        EXPECT_EQ(state->state.load(), c.equal) << c.url;
    }

    auto untouched = std::make_shared<BrindlewickInternelSDK::asyncState>();
    EXPECT_FALSE(
        FileTool::Instance().CheckLoaclFileState(dir / "none", "http://127.0.0.1/same", untouched));
    // With no local file the check ends without ever marking the state done, so a caller that
    // polls isDone must look at the file first or use a deadline.
    EXPECT_FALSE(untouched->isDone.load());

    bool blocking = false;
    std::thread worker([&] {
        blocking = FileTool::Instance().CheckLoaclFileStateSync(path, "http://127.0.0.1/same");
    });
    // Joining before the read is what makes the plain bool safe to share between the two threads.
    worker.join();
    EXPECT_TRUE(blocking);
    EXPECT_THROW(FileTool::Instance().CheckLoaclFileStateSync(path, "http://127.0.0.1/same"),
                 std::logic_error)
        << "the main thread never waits on the network";
}

TEST_F(DeviceToolsTest, PublicAddressWithoutLineBreaks) {
    environment().addressEchoUrl = "http://127.0.0.1/ip";
    struct Case {
        ScriptedReply answer;
        std::string address;
    };
    const Case cases[] = {
        {ScriptedReply::Respond(200, "203.0.113.7\n"), "203.0.113.7"},
        {ScriptedReply::Respond(200, "203.0.\r\n113.7\r\n"), "203.0.113.7"},
        {ScriptedReply::Respond(500, "203.0.113.7"), ""},
        {ScriptedReply::Fail("Connection refused"), ""},
    };
    for (const Case& c : cases) {
        network->Set("http://127.0.0.1/ip", c.answer);
        auto task = RavoAds::NetWorkTool::GetExtranetIp();
        EXPECT_EQ(Await(task), c.address);
    }
    environment().addressEchoUrl.clear();
    auto unset = RavoAds::NetWorkTool::GetExtranetIp();
    EXPECT_EQ(Await(unset), "");
    EXPECT_EQ(log.count(LogLevel::Error), 0u) << "a failed echo is not logged";
}

}  // namespace
