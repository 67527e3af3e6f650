/*
 * Each method puts its own tag before the line and hands it to its sink; the check matters because
 * calling an empty std::function throws.
 */
#include "core/JvqLog.h"

namespace BaseSpace {

void JvqLog::Log(const std::string& content) {
    if (jvqLog) {
        jvqLog("JvqLog:" + content);
    }
}

void JvqLog::LogWaring(const std::string& content) {
    if (jvqLogWaring) {
        jvqLogWaring("JvqLogWaring:" + content);
    }
}

void JvqLog::LogError(const std::string& content) {
    if (jvqLogError) {
        jvqLogError("JvqLogError:" + content);
    }
}

}  // namespace BaseSpace
