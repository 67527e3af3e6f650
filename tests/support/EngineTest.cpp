/*
 * Filters a callback log by the text after each entry's last dot, keeping order and repeats: for
 * {"Awake"}, "a.b.Awake" stays and "a.Start" goes; an entry without a dot is compared whole.
 */
#include "tests/support/EngineTest.h"

#include <algorithm>

namespace enginetest {

std::vector<std::string> Only(const std::vector<std::string>& log,
                              const std::vector<std::string>& kinds) {
    std::vector<std::string> out;
    for (const auto& entry : log) {
        const auto dot = entry.rfind('.');
        const std::string kind = dot == std::string::npos ? entry : entry.substr(dot + 1);
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) {
            out.push_back(entry);
        }
    }
    return out;
}

}  // namespace enginetest
