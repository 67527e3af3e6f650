// The fake Ravo ad exchange as a program, for running the game's native ads by hand:
//
//   build/test/tests/ravo_fake_exchange --port 8091 &
//   build/test/app/sandtruck --realtime --seconds 120 --ads bridge --ravo-region IN (one line)
//       --ravo-exchange http://127.0.0.1:8091 --ravo-ip-echo http://127.0.0.1:8091/ip
//
// or with the game as its child, which it runs once the exchange listens ("{exchange}" and
// "{echo}" in the command stand for the two addresses) and whose exit status it returns:
//
//   build/test/tests/ravo_fake_exchange -- build/test/app/sandtruck --ravo-exchange {exchange}
//
// It listens on 127.0.0.1 only (a free port unless --port is given), answers every bid request
// with one ad (its picture, store link and trackers on the same server) and prints one line
// per request it gets, then how many bid requests, impressions and clicks came.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FakeRavoExchange.h"
#include "tests/tools/FakeServerTool.h"

extern char** environ;

namespace {

std::string Substitute(std::string text, const std::string& token, const std::string& value) {
    for (std::size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
    return text;
}

// Starts the command; -1 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

void PrintNew(const testsupport::LoopbackServer& server, std::size_t& printed) {
    const auto requests = server.requests();
    for (; printed < requests.size(); ++printed) {
        const testsupport::RecordedRequest& r = requests[printed];
        std::cout << "ravo_fake_exchange: " << r.method << " " << r.path << std::endl;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<faketool::Options> options = faketool::ParseOptions(
        argc, argv,
        "usage: ravo_fake_exchange [--port N] [--seconds S] [-- COMMAND...]\n"
        "Serves a Ravo exchange with one ad on 127.0.0.1 until stopped\n"
        "(Ctrl-C), for S seconds, or while COMMAND runs.\n",
        true, exitCode);
    if (!options) {
        return exitCode;
    }
    const double seconds = options->seconds;
    std::vector<std::string>& command = options->command;
    faketool::StopOnSignals();
    testsupport::FakeRavoExchange exchange(options->port);
    exchange.AnswerWith({exchange.Bid(1)});
    const std::string base = exchange.singapore.baseUrl();
    std::cout << "ravo_fake_exchange: listening on " << base << " (address echo "
              << exchange.EchoUrl() << ")" << std::endl;

    pid_t child = -1;
    if (!command.empty()) {
        for (std::string& word : command) {
            word = Substitute(Substitute(word, "{exchange}", base), "{echo}", exchange.EchoUrl());
        }
        child = Spawn(command);
        if (child < 0) {
            std::cerr << "ravo_fake_exchange: cannot run " << command[0] << std::endl;
            return 2;
        }
    }
    int status = 0;
    const auto started = std::chrono::steady_clock::now();
    std::size_t printed = 0;
    while (!faketool::StopRequested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PrintNew(exchange.singapore, printed);
        if (child > 0 && waitpid(child, &status, WNOHANG) == child) {
            break;
        }
        if (seconds > 0 &&
            std::chrono::steady_clock::now() - started > std::chrono::duration<double>(seconds)) {
            if (child > 0) {
                kill(child, SIGTERM);
                waitpid(child, &status, 0);
                status = 1 << 8;  // a child that had to be stopped failed
            }
            break;
        }
    }
    PrintNew(exchange.singapore, printed);
    std::cout << "ravo_fake_exchange: " << exchange.Posts() << " bid request(s), "
              << exchange.Hits("/imp/1") << " impression(s), " << exchange.Hits("/click/1")
              << " click(s)" << std::endl;
    if (child > 0) {
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    return 0;
}
