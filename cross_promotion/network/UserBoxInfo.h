#pragma once
#include <vector>

// Progress toward the next points box.
struct UserBoxInfo {
    int nextBoxNeedAdTimes = 0;
    int nextBoxAdTimes = 0;
    int nextBoxNeedGameTimes = 0;
    int nextBoxGameTimes = 0;
    int openBoxTimes = 0;
    bool isFinished = false;
    std::vector<int> integrals;  // points of each box, in box order
};
