/*
 * Starts a child process with its output streams on two pipes, gathers what it writes and reports
 * how it ended. Pump is the one place that reads the pipes; WaitForLine and Finish call it in
 * short slices, emptying both streams so that a full pipe does not stall the child. Finish reaps
 * the child once and keeps the result for later calls, and the destructor kills and reaps a child
 * that was not finished. RunGame wraps one whole run, and TempDirectory supplies scratch space
 * that goes away with the object.
 */
#include "tests/app/ProcessRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace apptest {

namespace {

// Serves as both the group id and the user id when the child gives up root.
constexpr uid_t kNobody = 65534;

}  // namespace

Process::Process(const std::string& program, const std::vector<std::string>& arguments,
                 bool asNobody) {
    int outPipe[2];
    int errPipe[2];
    // O_CLOEXEC keeps these descriptors out of the programs being run: a stray copy of a write end
    // would hold back end of file. The copies dup2 makes do not carry the flag, so the child's
    // standard streams survive execv.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of argv, so argv must not change from here on. Both
    // lists are built before the fork, which leaves the child nothing to allocate.
    std::vector<char*> raw;
    for (std::string& a : argv) {
        raw.push_back(a.data());
    }
    raw.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        // The group has to change first, since after setuid the process no longer has the right to
        // change it. If either call fails the child exits with 125 rather than run the program as
        // root; 127 means execv failed.
        if (asNobody && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(125);
        }
        ::execv(program.c_str(), raw.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // The parent has closed its own write ends by now; otherwise the read ends would never report
    // end of file and Finish would not return.
    out_ = outPipe[0];
    err_ = errPipe[0];
}

Process::~Process() {
    if (!finished_) {
        Kill();
        Finish(std::chrono::seconds(10));
    }
    if (out_ >= 0) {
        ::close(out_);
    }
    if (err_ >= 0) {
        ::close(err_);
    }
}

// Reads what is there within `wait`; false once both pipes are closed.
bool Process::Pump(std::chrono::milliseconds wait) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    const int nfds = 2;
    if (out_ < 0 && err_ < 0) {
        return false;
    }
    fds[0].fd = out_;
    fds[1].fd = err_;
    // A timeout or an interrupted poll also returns true, meaning "not closed yet"; callers keep
    // their own deadline.
    if (::poll(fds, nfds, static_cast<int>(wait.count())) <= 0) {
        return true;
    }
    char buffer[4096];
    for (int i = 0; i < nfds; ++i) {
        // A closed pipe may report POLLHUP without POLLIN; it still has to be read once, so that
        // the 0 from read leads to the close below.
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
            continue;
        }
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        int& fd = i == 0 ? out_ : err_;
        if (n <= 0) {
            ::close(fd);
            // -1 takes the stream out of later polls and tells the destructor not to close it
            // again.
            fd = -1;
        } else {
            (i == 0 ? outText_ : errText_).append(buffer, static_cast<std::size_t>(n));
        }
    }
    return out_ >= 0 || err_ >= 0;
}

bool Process::WaitForLine(const std::string& text, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        // The search steps back by the length of the text, to find a match split between two
        // reads: with 10 characters scanned and a text of 6 it starts at 4. The comparison keeps
        // the unsigned subtraction from wrapping.
        const std::size_t found =
            outText_.find(text, scanned_ > text.size() ? scanned_ - text.size() : 0);
        if (found != std::string::npos) {
            scanned_ = found + text.size();
            return true;
        }
        scanned_ = outText_.size();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The text is looked for before the time is checked, so output already collected is found
        // even with a limit of 0.
        if (left.count() <= 0 || !Pump(std::min(left, std::chrono::milliseconds(50)))) {
            return false;
        }
    }
}

void Process::Kill() {
    // Once the child is reaped its pid may belong to another process, so no signal is sent after
    // Finish.
    if (pid_ > 0 && !finished_) {
        ::kill(pid_, SIGKILL);
    }
}

ProcessResult Process::Finish(std::chrono::milliseconds limit) {
    if (finished_) {
        return result_;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Output is drained before waitpid, because a child blocked on a full pipe would never exit.
    // After the deadline the kill is sent, but reading goes on until both pipes close, so the last
    // output is kept.
    while (Pump(std::chrono::milliseconds(50))) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
        }
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    finished_ = true;
    result_.out = outText_;
    result_.err = errText_;
    // Just one of the two fields is set: a normal exit leaves signal at 0, a kill leaves exitCode
    // at -1.
    if (WIFEXITED(status)) {
        result_.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result_.signal = WTERMSIG(status);
    }
    return result_;
}

std::string GameProgram() {
    return SANDTRUCK_PROGRAM;
}

std::string TerrainToolProgram() {
    return TERRAIN_TOOL_PROGRAM;
}

ProcessResult RunGame(const std::vector<std::string>& arguments, bool asNobody) {
    Process game(GameProgram(), arguments, asNobody);
    return game.Finish();
}

TempDirectory::TempDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sandtruck-app-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
    // Open to the unprivileged user the read-only tests run the game as.
    ::chmod(path_.c_str(), 0777);
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // A test may have taken write permission from the directory, which would block the removal.
    // The error_code overloads keep file system errors from throwing out of the destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace apptest
