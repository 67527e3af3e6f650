/*
 * Asks a static Java method, through the engine's Java bridge, about one package and turns a
 * failure into a logged false.
 */
#include "cross_promotion/core/AndroidUtils.h"

#include <exception>

#include "platform/engine/Debug.h"
#include "platform/java/CurrentActivity.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaObject.h"

namespace CrossPromotion::Utils {

bool AndroidUtils::QueryPackage(const std::string& packageName) {
    try {
        // Fetched inside the try, so a failure to get the activity also gives false. Only the log
        // tells that apart from an app that is not installed.
        const engine::java::JavaObject activity = engine::java::CurrentActivity();
        return engine::java::JavaClass(kUtilsClass)
            .CallStatic<bool>("AppInstalledAndLaunchable", activity, packageName);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("[AndroidUtils] 检查应用安装状态失败: ") +
                                error.what());
        return false;
    }
}

}  // namespace CrossPromotion::Utils
