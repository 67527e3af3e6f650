// The fake cross-promotion server as a program, for trying the game's module by hand:
//
//   build/test/tests/cp_fake_server --port 8090 &
//   build/test/app/sandtruck --realtime --seconds 40 --cp-server http://127.0.0.1:8090
//
// It listens on 127.0.0.1 only (a free port unless --port is given), answers every endpoint of
// the module's API from its state model and prints one line per request it gets.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "tests/support/FakeCrossPromotionServer.h"
#include "tests/support/LoopbackServer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) {
    stopRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    double seconds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::cout << "usage: cp_fake_server [--port N] [--seconds S]\n"
                         "Serves the cross-promotion API on 127.0.0.1 until stopped (Ctrl-C)\n"
                         "or for S seconds, printing every request.\n";
            return a == "--help" ? 0 : 2;
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    testsupport::LoopbackServer loopback(port);
    testsupport::FakeCrossPromotionServer server(loopback);
    std::cout << "cp_fake_server: listening on " << loopback.baseUrl() << std::endl;
    const auto started = std::chrono::steady_clock::now();
    std::size_t printed = 0;
    while (!stopRequested) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto requests = loopback.requests();
        for (; printed < requests.size(); ++printed) {
            const testsupport::RecordedRequest& r = requests[printed];
            std::cout << r.method << " " << r.path << (r.query.empty() ? "" : "?" + r.query)
                      << (r.body.empty() ? "" : " " + r.body) << std::endl;
        }
        if (seconds > 0 &&
            std::chrono::steady_clock::now() - started > std::chrono::duration<double>(seconds)) {
            break;
        }
    }
    const auto state = server.state();
    std::cout << "cp_fake_server: " << state.levelReports << " level report(s), " << state.points
              << " points" << std::endl;
    return 0;
}
