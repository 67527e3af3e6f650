#pragma once
// What the park's timers (construction sites, gem spots) share: a remaining time in seconds that
// counts on while the game is closed. Each timer saves its remaining seconds and the wall-clock
// time of its last tick under its own object's name; when it starts again it subtracts the whole
// seconds that passed since that timestamp. The timestamp is local time in the one fixed form
// "MM/dd/yyyy HH:mm:ss", so a change of the device's language never changes how it reads; a
// timestamp that cannot be read counts as no time passed. A clock set back gives the time back to
// the timer (it may then exceed its total).
#include <string>

class OfflineTimer {
  public:
    OfflineTimer() = delete;

    // Stamps the object's "LastSystemTime" with the wall clock's local time now.
    static void WriteTimestamp(const std::string& objectName);
    // The remaining seconds after the time spent away: `saved` minus the whole seconds since the
    // object's timestamp. With no timestamp yet the timer starts afresh: the timestamp is
    // written and the result is `totalSeconds`. `secondsDifference` receives the seconds found
    // (0 when there was no timestamp or it could not be read).
    static int CatchUp(const std::string& objectName, int saved, int totalSeconds,
                       double& secondsDifference);
};
