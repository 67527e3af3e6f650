// The fake cross-promotion server as a program, for trying the game's module by hand:
//
//   build/test/tests/cp_fake_server --port 8090 &
//   build/test/app/sandtruck --realtime --seconds 40 --cp-server http://127.0.0.1:8090
//
// It listens on 127.0.0.1 only (a free port unless --port is given), answers every endpoint of
// the module's API from its state model and prints one line per request it gets.
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/FakeCrossPromotionServer.h"
#include "tests/support/LoopbackServer.h"
#include "tests/tools/FakeServerTool.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    const std::optional<faketool::Options> options = faketool::ParseOptions(
        argc, argv,
        "usage: cp_fake_server [--port N] [--seconds S]\n"
        "Serves the cross-promotion API on 127.0.0.1 until stopped (Ctrl-C)\n"
        "or for S seconds, printing every request.\n",
        false, exitCode);
    if (!options) {
        return exitCode;
    }
    const double seconds = options->seconds;
    faketool::StopOnSignals();
    testsupport::LoopbackServer loopback(options->port);
    testsupport::FakeCrossPromotionServer server(loopback);
    std::cout << "cp_fake_server: listening on " << loopback.baseUrl() << std::endl;
    const auto started = std::chrono::steady_clock::now();
    std::size_t printed = 0;
    while (!faketool::StopRequested()) {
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
